#include "engine/core/options/component_names.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/text.h"
#include "platform/uefi/driver_health.h"

namespace {

std::string FirstLanguage(const EFI_COMPONENT_NAME2_PROTOCOL& names) {
  const std::string_view languages = names.SupportedLanguages ? names.SupportedLanguages : "";
  return std::string(languages.substr(0, languages.find(';')));
}

}  // namespace

std::u16string DriverName(EFI_HANDLE driver) {
  auto* names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(driver);
  const CHAR16* name = nullptr;
  if (!names || EFI_ERROR(names->GetDriverName(names, FirstLanguage(*names).c_str(), &name))) return {};
  return std::u16string(TextOrEmpty(name));
}

std::u16string ControllerName(EFI_HANDLE driver, EFI_HANDLE controller, EFI_HANDLE child) {
  auto* names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(driver);
  const CHAR16* name = nullptr;
  if (!names || !names->GetControllerName ||
      EFI_ERROR(names->GetControllerName(names, controller, child, FirstLanguage(*names).c_str(), &name))) {
    return {};
  }
  return std::u16string(TextOrEmpty(name));
}

std::u16string GetControllerDisplayName(EFI_HANDLE controller, EFI_HANDLE child) {
  // Only a driver that manages the controller names it or its children, and it opens the controller with the handle
  // that carries its name protocol, that of its driver binding. Reading who holds the controller takes a few look-ups,
  // where each of the firmware's dozens of drivers would check that it manages the controller and refuse.
  const auto managers = HandleUsers(controller, EFI_OPEN_PROTOCOL_BY_DRIVER);
  for (EFI_HANDLE driver : LocateHandles<EFI_COMPONENT_NAME2_PROTOCOL>()) {
    if (std::ranges::count(managers, driver, &EFI_OPEN_PROTOCOL_INFORMATION_ENTRY::AgentHandle) == 0) continue;
    if (std::u16string name = ControllerName(driver, controller, child); !name.empty()) return name;
  }
  return {};
}
