/*
 * Acts as a driver with HII forms and lets tests work the setup engine against it. Publish
 * installs the driver's protocols and registers the forms. Settings are then read through Extract
 * and written through Route, and browser actions arrive in Called. Requests that begin with an
 * offset work on Storage by way of the HII config routing protocol, the others on NamedValues. The
 * public members record the traffic and let a test choose the answers.
 */
#include "tests/support/forms_driver.h"

#include <cstdio>
#include <cstdlib>

#include "base/device_path.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/text.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/questions.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/variable_cache.h"

namespace {

// Aborts instead of returning an error, because callers such as FindControl dereference a pointer
// right after it.
void Require(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "failed: %s\n", what.c_str());
  std::abort();
}

// What follows the header and its ampersand.
std::u16string ElementsOf(const std::u16string& config) {
  // "GUID=...&PATH=01&OFFSET=0&WIDTH=1" gives "OFFSET=0&WIDTH=1". When nothing follows the path,
  // npos + 1 wraps to 0 and the whole string is returned.
  return config.substr(config.find(u'&', config.find(u"PATH=")) + 1);
}

// The name is written as four hexadecimal digits for each character: "00430061" is "Ca".
std::u16string NameOf(const std::u16string& config) {
  const size_t start = config.find(u"&NAME=") + 6;
  std::u16string name;
  for (size_t at = start; at + 4 <= config.find(u'&', start); at += 4) {
    name += static_cast<CHAR16>(std::stoul(Narrow(config.substr(at, 4)), nullptr, 16));
  }
  return name;
}

}  // namespace

tools::FormSet TestFormSet(tools::Items forms) {
  return {.FormSetGuid = kTestFormSetGuid,
          .Title = u"Add-in Card",
          .Help = u"Settings of the card.",
          .Stores = {kTestStore, kTestNamedValues},
          .Forms = std::move(forms)};
}

tools::FormSet TestForm(tools::Items items) { return TestFormSet({tools::Form(1, u"Root", std::move(items))}); }

// The vendor node is 5 bytes long, a 4-byte header and the slot. Drivers that exist side by side
// need different slots to have different paths.
FormsDriver::FormsDriver(UINT8 slot)
    : EFI_HII_CONFIG_ACCESS_PROTOCOL{Extract, Route, Called},
      mPath{
          HARDWARE_DEVICE_PATH, HW_VENDOR_DP, 5, 0, slot, END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE, 4, 0} {}

void FormsDriver::Publish(const tools::Blob& packageList) {
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  const auto* packages = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(packageList.data());
  // Done on the first call only; later ones keep the driver's handle.
  if (!mDriver) {
    Require(!EFI_ERROR(InstallProtocol(mDriver, EFI_DEVICE_PATH_PROTOCOL::kGuid, mPath.data())) &&
                !EFI_ERROR(InstallProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(mDriver, *this)),
            "installing the driver");
  }
  // Handle is null before the first call and after Withdraw, and then a new package list is made.
  // Otherwise the existing list is updated under the same handle.
  Require(!EFI_ERROR(Handle ? database->UpdatePackageList(database, Handle, packages)
                            : database->NewPackageList(database, packages, mDriver, &Handle)),
          "publishing the forms");
}

void FormsDriver::Withdraw() {
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  // Handle is cleared even as it is passed on, so the next Publish registers the forms anew.
  Require(!EFI_ERROR(database->RemovePackageList(database, std::exchange(Handle, nullptr))), "withdrawing the forms");
}

SETUP_CONTROL_RECORD& FormsDriver::Control(std::u16string_view prompt) const { return FindControl(prompt, Handle); }

SETUP_PAGE_RECORD& FormsDriver::Page(UINT16 formId) const {
  SETUP_PAGE_RECORD* page = PageFindByHandle(Handle, formId);
  Require(page, "finding form " + std::to_string(formId));
  return *page;
}

EFI_STATUS FormsDriver::Extract(EFI_HII_CONFIG_ACCESS_PROTOCOL* access, const CHAR16* request, const CHAR16** progress,
                                CHAR16** results) {
  auto& self = *static_cast<FormsDriver*>(access);
  // A null request asks for the whole configuration. It is not noted in Requests.
  if (!request) return self.ExtractAll(progress, results);
  const std::u16string elements = ElementsOf(self.Requests.emplace_back(request));
  if (elements.starts_with(u"OFFSET=")) {
    // Affects reads of the buffer only; named values are still answered.
    RETURN_IF_ERROR(self.ExtractStatus);
    if (NameOf(request) != self.StoreName) return EFI_NOT_FOUND;
    return gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, request, self.Storage.data(), self.Storage.size(),
                                            results, progress);
  }
  // All that follows the header is looked up as one name. For "Speed" with the value "0005", the
  // result is the request with "=0005" added, and release() leaves that string to the caller.
  if (!self.NamedValues.contains(elements)) return EFI_NOT_FOUND;
  *results = DuplicateWideString(request + (u"=" + self.NamedValues[elements])).release();
  return EFI_SUCCESS;
}

// Builds the request that the caller left out and has it answered like any other. The GUID and the
// path are written byte by byte in memory order, the name as four digits for each character. The
// width covers the whole buffer: 64 bytes become WIDTH=40.
EFI_STATUS FormsDriver::ExtractAll(const CHAR16** progress, CHAR16** results) const {
  std::u16string request = u"GUID=";
  for (const UINT8 byte : BytesOf(kTestStore.VendorGuid)) request += FormatWideString(u"%02x", byte);
  request += u"&NAME=";
  for (const CHAR16 character : StoreName) request += FormatWideString(u"%04x", UINT16{character});
  request += u"&PATH=";
  for (const UINT8 byte : mPath) request += FormatWideString(u"%02x", byte);
  request += FormatWideString(u"&OFFSET=0&WIDTH=%x", Storage.size());
  return gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, request.c_str(), Storage.data(), Storage.size(), results,
                                          progress);
}

EFI_STATUS FormsDriver::Route(EFI_HII_CONFIG_ACCESS_PROTOCOL* access, const CHAR16* config, const CHAR16** progress) {
  auto& self = *static_cast<FormsDriver*>(access);
  const std::u16string elements = ElementsOf(self.Routed.emplace_back(config));
  *progress = config;
  // Progress points at the start of the string by now, which tells the caller that nothing was
  // accepted.
  RETURN_IF_ERROR(self.RouteStatus);
  // ConfigToBlock writes to the size it is given, so it gets a local variable.
  UINTN size = self.Storage.size();
  if (elements.starts_with(u"OFFSET=")) {
    if (NameOf(config) != self.StoreName) return EFI_NOT_FOUND;
    return gHiiConfigRouting->ConfigToBlock(gHiiConfigRouting, config, self.Storage.data(), &size, progress);
  }
  const size_t equals = elements.find(u'=');
  // Stores the first name and its value. In "Speed=0005" there is no ampersand, so the count is
  // huge and substr stops at the end of the string.
  self.NamedValues[elements.substr(0, equals)] = elements.substr(equals + 1, elements.find(u'&') - equals - 1);
  return EFI_SUCCESS;
}

EFI_STATUS FormsDriver::Called(EFI_HII_CONFIG_ACCESS_PROTOCOL* access, EFI_BROWSER_ACTION action, UINT16 question,
                               UINT8 type, void* value, EFI_BROWSER_ACTION_REQUEST* request) {
  auto& self = *static_cast<FormsDriver*>(access);
  self.Actions.push_back(action);
  // The value and the request are passed by reference, so what the handler changes reaches the
  // caller.
  if (self.OnCallback)
    return self.OnCallback({action, question, type, *static_cast<EFI_IFR_TYPE_VALUE*>(value), *request});
  // CHANGING and CHANGED are the two lowest actions, 0 and 1.
  return action <= EFI_BROWSER_ACTION_CHANGED ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

void OpenSetupEngine() {
  LanguageInitList();
  Require(!EFI_ERROR(SetupDataReload()), "building the setup database");
}

SETUP_CONTROL_RECORD& FindControl(std::u16string_view prompt, EFI_HII_HANDLE handle) {
  SETUP_CONTROL_RECORD* found = nullptr;
  ForEachControl([&](SETUP_CONTROL_RECORD& control) {
    // The walk goes on after a match, so this test keeps the first one. A null handle searches the
    // forms of all drivers, and controls without a prompt are passed over.
    if (found || (handle && control.Handle != handle) || control.Prompt == 0) return;
    if (GetHiiString(control.Handle, control.Prompt) == prompt) found = &control;
  });
  Require(found, "finding the control " + Narrow(prompt));
  return *found;
}

// The old value is backed up before it is overwritten. When the write fails, the callback is not
// invoked; a control that is not interactive has none to invoke.
EFI_STATUS EditControl(const SETUP_CONTROL_RECORD& control, UINT64 value) {
  ControlBackupValue(&control);
  RETURN_IF_ERROR(ControlWriteNumber(control, value));
  return control.IsInteractive() ? ControlInvokeCallback(control, CallbackRequest::Changing) : EFI_SUCCESS;
}
