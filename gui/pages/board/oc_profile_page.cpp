#include "gui/pages/board/oc_profile_page.h"

#include "base/format.h"
#include "engine/core/hii_strings.h"
#include "gui/pages/board/board_identity.h"
#include "gui/pages/board/settings_listing.h"
#include "gui/pages/board/usb_browser.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/page_bars.h"
#include "gui/pages/panel.h"
#include "gui/pages/popups/message_box.h"
#include "gui/pages/popups/popup_skin.h"
#include "gui/pages/popups/text_input_popup.h"
#include "gui/toolkit/widgets/page_container.h"
#include "platform/uefi/console.h"
#include "resources/images.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

constexpr UINTN kLoadMode = 0;
constexpr UINTN kSaveMode = 1;
constexpr UINT16 kLongestName = 19;

// By the callback's result, from -1 down.
constexpr UINT16 kRefusals[] = {kStrProfileDamaged, kStrProfileOtherPlatform, kStrProfileOtherCpu};

constexpr auto kRoot = Style(kFullScreen, ATTR_FOCUS_WRAP_MODE(FOCUS_WRAP_TAB));
constexpr auto kIntroduction = Style(kBodyText, Ink(theme::kTextSoft), At(24, 52), Width(976));
constexpr auto kModel = Style(kBodyText, At(40, 136), Width(370));
constexpr auto kVersion = Style(kModel, ATTR_X(420), Width(270));
constexpr auto kDate = Style(kVersion, ATTR_X(700));
constexpr auto kPath = Style(kBodyText, At(24, 180), Size(976, 28), kMiddle);
constexpr auto kDriveFrame = Style(At(28, 254), Size(212, 324));
constexpr auto kFileFrame = Style(At(260, 254), Size(736, 324));
constexpr auto kDrives = Style(kOpenList, At(0, 0), Size(212, 316));
constexpr auto kFiles = Style(kDrives, ATTR_WIDTH(736));
constexpr auto kKeys = Style(At(40, 643), Width(790), Font(theme::kFontHelp), Ink(theme::kText));
constexpr auto kExit = Style(kPopupButton, At(854, 652));

PAGE_ITEM_NODE* gOcProfilePageRoot;
OC_PROFILE_CALLBACK gOcProfileCallback;
std::optional<UsbBrowser> gOcProfileBrowser;
UINTN gOcProfileDrive;

void Report(UINT16 text) { MsgBoxShow({kStrProfileTitle, text}); }

void OcProfileFillFileList() {
  PAGE_ITEM_NODE* const files = PageNodeFindByKey(gOcProfilePageRoot, kFiles);
  PageTreeRefreshValues(gOcProfilePageRoot);
  files->Mark(PAGE_UPDATE_RECREATE);
  PageShow(gOcProfilePageRoot, files);
}

void OcProfileDriveChosen(UINTN row) {
  if (gOcProfileBrowser->Open(gUsbDriveList.UsbDrives[row].Name)) gOcProfileDrive = row;
  OcProfileFillFileList();
}

void LoadProfile(std::u16string_view path) {
  const PoolBuffer image = UsbFileReadAll(UsbFileOpen(gUsbDriveList, path));
  if (image.empty()) return Report(kStrProfileNotRead);

  UINTN size = image.size();
  void* data = image.data();
  const auto result = static_cast<UINTN>(gOcProfileCallback(kLoadMode, &size, &data));
  PageRefreshMainRoots();
  if (const UINTN refusal = ~result; refusal < std::size(kRefusals)) {
    Report(kRefusals[refusal]);
  } else {
    Report(result == 0 ? kStrProfileLoaded : kStrProfileNotLoaded);
  }
}

void OcProfileFileChosen(UINTN row) {
  const std::optional<std::u16string> file = gOcProfileBrowser->Choose(row);
  if (!file) return OcProfileFillFileList();
  if (MsgBoxShow({kStrProfileTitle, kStrProfileAskLoad}, MessageBoxType::YesNo)) LoadProfile(*file);
}

// A file of the shown directory.
std::optional<std::u16string> AskForPath(UINT16 prompt, std::u16string_view ending) {
  std::u16string name;
  TextInputPopupShow(GetHiiString(kStrProfileTitle), GetHiiString(prompt), name, kLongestName);
  if (name.empty()) return std::nullopt;
  if (name.find_first_of(u"\\/:") == name.npos) return gOcProfileBrowser->Path() + name.append(ending);
  Report(kStrProfileBadName);
  return std::nullopt;
}

void SaveFile(std::u16string_view path, Bytes contents) {
  const UsbSaveResult result = UsbFileSave(gUsbDriveList, path, contents);
  if (result == UsbSaveResult::NotCreated) {
    MsgBoxShow({kStrProfileToolTitle, kStrDriveNotSupported});
    return PageEndModal();
  }
  gOcProfileBrowser->Reload();
  OcProfileFillFileList();
  if (result == UsbSaveResult::NotWritten) return Report(kStrProfileNotSaved);
  MsgBoxShowWithText(GetHiiString(kStrProfileSaved), FormatWideString(GetHiiString(kStrProfileSavedAs), path));
}

void SaveProfile() {
  const auto path = AskForPath(kStrProfileAskName, u".CMO");
  if (!path) return;
  UINTN size = 0;
  void* image = nullptr;
  if (gOcProfileCallback(kSaveMode, &size, &image) != EFI_SUCCESS || !image || size == 0) {
    return Report(kStrProfileNotSaved);
  }
  SaveFile(*path, {static_cast<const UINT8*>(image), size});
}

void SaveListing() {
  const auto path = AskForPath(kStrProfileAskListingName, u"_setting.txt");
  if (!path) return;
  if (const std::u16string listing = OcProfileSettingsCollect(); !listing.empty())
    SaveFile(*path, ElementBytes(listing));
}

void OcProfileKeys(PAGE_ITEM_NODE&, const WidgetEvent& event) {
  const DesktopKey& key = event.Key;
  if (key.ScanCode != SCAN_F2) return;
  const bool control = key.ShiftState & (EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED);
  control ? SaveListing() : SaveProfile();
}

void OcProfileLeave() {
  if (MsgBoxShowWithText(GetHiiString(kStrProfileAskExit), u"", MessageBoxType::YesNo)) PageEndModal();
}

Texts DriveNames() {
  Texts names;
  for (const UsbDrive& drive : gUsbDriveList.UsbDrives) names.push_back(drive.Name);
  return names;
}

Item Layout() {
  const auto path = [] { return GetHiiString(kStrProfilePath) + gOcProfileBrowser->Path(); };
  const auto files = [] { return gOcProfileBrowser->Rows(); };
  return Screen(
      kRoot, {
                 Backdrop(0, kStrProfileToolTitle),
                 Label(kIntroduction, kStrProfileIntroduction),
                 Panel({24, 90, 976, 80}, kStrProfileFlash),
                 Label(kModel, FormatWideString(u"%s %a", GetHiiString(kStrProfileModel), kBoardModel)),
                 Label(kVersion, FormatWideString(u"%s %a%a", GetHiiString(kStrProfileVersion), kFirmwareMajorVersion,
                                                  kFirmwareMinorVersion)),
                 Label(kDate, FormatWideString(u"%s%a", GetHiiString(kStrProfileDate), kFirmwareDate)),
                 Label(kPath, path),
                 Panel({24, 214, 220, 370}, kStrProfileDrive),
                 Panel({256, 214, 744, 370}, kStrProfileFolder),
                 Panel({24, 596, 976, 114}, kStrProfileHelp),
                 Group(kDriveFrame, {List(kDrives, DriveNames, OcProfileDriveChosen, [] { return gOcProfileDrive; })}),
                 Group(kFileFrame, {List(kFiles, files, OcProfileFileChosen)}),
                 Label(kKeys, kStrProfileKeys),
                 Button(kExit, kStrProfileExit, OcProfileLeave),
             });
}

}  // namespace

bool OcProfileFindDrives() {
  if (!EFI_ERROR(UsbDriveListRefresh()) && !gUsbDriveList.UsbDrives.empty()) return true;
  UsbDriveListFree();
  return false;
}

PAGE_ITEM_NODE* OcProfilePageBuild(OC_PROFILE_CALLBACK callback) {
  gOcProfileCallback = callback;
  gOcProfileDrive = 0;
  gOcProfileBrowser.emplace(gUsbDriveList.UsbDrives.front().Name, UsbExtensions{u".cmo", u".CMO"});
  return &PageTreeBuild(gOcProfilePageRoot, Layout().OnKey(OcProfileKeys).OnCancel(OcProfileLeave));
}
