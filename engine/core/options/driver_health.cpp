#include "engine/core/options/driver_health.h"

#include <algorithm>

#include "base/format.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "engine/core/console_strings.h"
#include "engine/core/forms/records.h"
#include "engine/core/hii_strings.h"
#include "engine/core/options/boot_paths.h"
#include "engine/core/options/component_names.h"
#include "engine/core/options/device_path_text.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/variable_cache.h"
#include "platform/uefi/driver_health.h"
#include "resources/strings.h"

namespace {

using Health = EFI_DRIVER_HEALTH_STATUS;

constexpr UINTN kMaxMessages = 15;

struct HealthReport {
  Health Status = Health::Failed;
  PoolPtr<EFI_DRIVER_HEALTH_HII_MESSAGE> Messages;
  EFI_HII_HANDLE Form = nullptr;
};

// A driver as a whole, one of its controllers, or a child of that.
struct DRIVER_HEALTH_NODE {
  // The protocol is looked up each time, because a reconnect may unload its driver.
  EFI_DRIVER_HEALTH_PROTOCOL* Protocol() const { return HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(Driver); }

  std::optional<Health> Status() const {
    auto* health = Protocol();
    Health status{};
    if (!health || EFI_ERROR(health->GetHealthStatus(health, Controller, Child, &status, nullptr, nullptr))) return {};
    return status;
  }

  std::optional<HealthReport> Report() const {
    auto* health = Protocol();
    HealthReport report;
    EFI_DRIVER_HEALTH_HII_MESSAGE* messages = nullptr;
    if (!health ||
        EFI_ERROR(health->GetHealthStatus(health, Controller, Child, &report.Status, &messages, &report.Form))) {
      return {};
    }
    report.Messages.reset(messages);
    return report;
  }

  EFI_STATUS Repair() const {
    auto* health = Protocol();
    return health ? health->Repair(health, Controller, Child, nullptr) : EFI_UNSUPPORTED;
  }

  EFI_HANDLE Driver;
  EFI_HANDLE Controller = nullptr;
  EFI_HANDLE Child = nullptr;
};

std::vector<DRIVER_HEALTH_NODE> gDriverHealthList;

EFI_HANDLE NthDriver(UINTN n) {
  const auto drivers = LocateHandles<EFI_DRIVER_HEALTH_PROTOCOL>();
  return n < drivers.size() ? drivers[n] : nullptr;
}

std::u16string WithStatus(const std::u16string& name, std::optional<Health> status) {
  constexpr UINT16 kStateNames[] = {kStrHealthy,      kStrRepairRequired,    kStrConfigurationRequired,
                                    kStrHealthFailed, kStrReconnectRequired, kStrRebootRequired};
  if (!status || *status > Health::RebootRequired) return name;
  return FormatWideString(u"%s     %s", name, GetPostBoxString(kStateNames[static_cast<UINT32>(*status)]));
}

// True for the first button.
bool ShowBox(const std::u16string& text, MessageBoxType type) {
  UINT8 answer = 0xFF;
  return !EFI_ERROR(gPostUi.ShowMessageBox(GetPostBoxString(kStrDriverHealth).c_str(), text.c_str(), type, &answer)) &&
         answer == 0;
}

void DriverHealthShowMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* messages) {
  std::u16string text;
  for (UINTN i = 0; messages && i < kMaxMessages && messages[i].HiiHandle; ++i) {
    if (messages[i].StringId != kNoString)
      text += GetPostBoxString(messages[i].HiiHandle, messages[i].StringId) + u"\n";
  }
  if (!text.empty()) ShowBox(text, MessageBoxType::Ok);
}

void LinkToForm(SETUP_CONTROL_RECORD& control, EFI_HII_HANDLE form) {
  const auto page = std::ranges::find(gSetupPageList, form, &SETUP_PAGE_RECORD::Handle);
  if (!form || page == gSetupPageList.end()) return;
  control.DestinationPage = (*page)->Index;
  (*page)->Flags &= ~kPageNotTopLevel;
  (*page)->Parent = control.Page;
}

void Reconnect(EFI_HANDLE controller) {
  Ignore(gBootServices->DisconnectController(controller, nullptr, nullptr));
  Ignore(gBootServices->ConnectController(controller, nullptr, nullptr, true));
}

void RepairAllAndReboot() {
  for (const DRIVER_HEALTH_NODE& node : gDriverHealthList) {
    if (node.Status() == Health::RepairRequired) Ignore(node.Repair());
  }
  gDriverHealthList.clear();
  gRuntimeServices->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

// Who holds a protocol of the handle as its driver, or for a child.
std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> Bindings(EFI_HANDLE handle) {
  return HandleUsers(handle, EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);
}

bool IsOrHasChild(EFI_HANDLE controller, EFI_HANDLE device, UINTN depth = 16) {
  if (controller == device) return true;
  return depth != 0 && std::ranges::any_of(Bindings(controller), [&](const auto& binding) {
           return binding.ControllerHandle != controller && IsOrHasChild(binding.ControllerHandle, device, depth - 1);
         });
}

bool DriverHealthManagesController(EFI_HANDLE driver, EFI_HANDLE device) {
  return std::ranges::count(Bindings(device), driver, &EFI_OPEN_PROTOCOL_INFORMATION_ENTRY::AgentHandle) != 0 ||
         std::ranges::any_of(Bindings(driver), [device](const auto& binding) {
           return binding.AgentHandle == device || IsOrHasChild(binding.ControllerHandle, device);
         });
}

}  // namespace

std::optional<std::u16string> DriverHealthFormatDriverLine(UINTN driver) {
  const DRIVER_HEALTH_NODE node{NthDriver(driver)};
  if (!node.Driver) return std::nullopt;
  std::u16string name = DriverName(node.Driver);
  if (name.empty()) name = DevicePathToShortText(DevicePath::OfHandle(node.Driver));
  if (name.empty()) return FormatWideString(GetPostBoxString(kStrDriverAtHandle), reinterpret_cast<UINTN>(node.Driver));
  return WithStatus(name, node.Status());
}

EFI_STATUS DriverHealthRefreshList(UINTN driver) {
  gDriverHealthList.clear();
  const auto appendIfKnown = [](const DRIVER_HEALTH_NODE& node) {
    const bool known = node.Status().has_value();
    if (known) gDriverHealthList.push_back(node);
    return known;
  };
  if (EFI_HANDLE handle = NthDriver(driver)) {
    const auto everything = LocateAllHandles();
    for (EFI_HANDLE controller : everything) {
      if (!appendIfKnown({handle, controller})) continue;
      for (EFI_HANDLE child : everything) appendIfKnown({handle, controller, child});
    }
  }
  const UINT64 count = gDriverHealthList.size();
  RETURN_IF_ERROR(WriteVariable(kDriverHealthCountName, kDriverHealthCountGuid, kVolatileBoot, BytesOf(count)));
  // The page counts its rows in the cache.
  if (const auto index = VariableFind(kDriverHealthCountName, kDriverHealthCountGuid)) VarCacheReload(*index);
  return EFI_SUCCESS;
}

std::optional<std::u16string> DriverHealthFormatControllerLine(UINTN entry) {
  if (entry >= gDriverHealthList.size()) return std::nullopt;
  const DRIVER_HEALTH_NODE& node = gDriverHealthList[entry];
  const auto status = node.Status();
  if (!status) return std::nullopt;
  std::u16string name = ControllerName(node.Driver, node.Controller, node.Child);
  if (name.empty()) {
    name = FormatWideString(GetPostBoxString(kStrControllerChild), reinterpret_cast<UINTN>(node.Controller),
                            reinterpret_cast<UINTN>(node.Child));
  }
  return WithStatus(name, status);
}

void DriverHealthRunAction(SETUP_CONTROL_RECORD& control, UINTN entry) {
  if (entry >= gDriverHealthList.size()) return;
  const DRIVER_HEALTH_NODE node = gDriverHealthList[entry];
  const auto status = node.Status();
  if (status == Health::ReconnectRequired) {
    if (ShowBox(GetPostBoxString(kStrAskReconnect), MessageBoxType::OkCancel)) Reconnect(node.Controller);
    return;
  }
  if (status == Health::RebootRequired) {
    if (ShowBox(GetPostBoxString(kStrAskReboot), MessageBoxType::OkCancel)) RepairAllAndReboot();
    return;
  }
  if (status == Health::RepairRequired && EFI_ERROR(node.Repair())) return;
  const auto report = node.Report();
  if (!report || (status == Health::ConfigurationRequired && !report->Form)) return;
  DriverHealthShowMessages(report->Messages.get());
  if (report->Status == Health::ConfigurationRequired) LinkToForm(control, report->Form);
}

EFI_STATUS DriverHealthRepairForPath(const DevicePath& path) {
  EFI_HANDLE device = LocateDevice(path, EFI_DEVICE_PATH_PROTOCOL::kGuid);
  if (!device) return EFI_NOT_FOUND;
  for (EFI_HANDLE driver : LocateHandles<EFI_DRIVER_HEALTH_PROTOCOL>()) {
    if (!DriverHealthManagesController(driver, device)) continue;
    const DRIVER_HEALTH_NODE node{driver, device};
    if (node.Status() == Health::RepairRequired && EFI_ERROR(node.Repair())) continue;
    if (node.Status() == Health::Healthy) return EFI_SUCCESS;
  }
  return EFI_UNSUPPORTED;
}
