#include "update/tool_page.h"

#include "base/hob_list.h"
#include "base/text.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/board_setup.h"
#include "gui/pages/board/usb_browser.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/page_bars.h"
#include "gui/pages/panel.h"
#include "gui/pages/popups/message_box.h"
#include "gui/toolkit/widgets/page_container.h"
#include "resources/images.h"
#include "resources/strings.h"
#include "settings.h"
#include "update/firmware_update.h"
#include "update/internet_page.h"
#include "update/net_connection.h"

namespace {

using namespace item;
using namespace skin;

constexpr auto kRoot = Style(kFullScreen, ATTR_FOCUS_WRAP_MODE(FOCUS_WRAP_ROWS));
constexpr auto kBackground = Style(kFullScreen, Picture(kImageBackground));
constexpr auto kPanels = Style(kFullScreen, Picture(kImageUpdatePanels));
constexpr auto kWordmark = Style(At(19, 15), Size(67, 14), Picture(kImageWordmark));
constexpr auto kTitle = Style(At(105, 12), Width(500), Font(theme::kFontHeading), Ink(theme::kText));

// A strip across the page: an icon, a heading, and what it has to say.
constexpr auto kStrip = Style(ATTR_X(0), Size(1024, 56));
constexpr auto kStripIcon = Style(At(19, 15), Size(26, 26));
constexpr auto kStripHeading = Style(At(58, 0), Size(180, 56), kMiddle, Font(theme::kFontHeading), Ink(theme::kAccent));
constexpr auto kStripText = Style(kBodyText, ATTR_Y(0), ATTR_HEIGHT(56), kMiddle);
constexpr auto kModel = Style(kStripText, ATTR_X(263), ATTR_WIDTH(310));
constexpr auto kVersion = Style(kStripText, ATTR_X(590), ATTR_WIDTH(190));
constexpr auto kDate = Style(kStripText, ATTR_X(800), ATTR_WIDTH(210));
constexpr auto kFlashStrip = Style(kStrip, ATTR_Y(81));
constexpr auto kFileStrip = Style(kStrip, ATTR_Y(575));
constexpr auto kHelpStrip = Style(kStrip, ATTR_Y(631));
constexpr auto kHelp = Style(kModel, ATTR_WIDTH(750), Font(theme::kFontHelp), Ink(theme::kTextSoft));
constexpr auto kProgressStrip = Style(kStrip, ATTR_Y(631));
constexpr auto kProgressBar = Style(At(263, 21), Size(742, 14), Fill(theme::kOutlineInactive));

constexpr auto kPathLine =
    Style(kBodyText, At(19, 137), Size(986, 40), kMiddle, Ink(theme::kTextSoft), ATTR_CLIP_CHILDREN(true));
constexpr auto kColumnHeading = Style(kBodyText, ATTR_Y(177), Size(200, 31), kMiddle);
constexpr auto kDriveHeading = Style(kColumnHeading, ATTR_X(19));
constexpr auto kFolderHeading = Style(kColumnHeading, ATTR_X(263));
constexpr auto kInternetButton =
    Style(kBarButton, At(17, 223), Size(150, 20), Font(theme::kFontBody), Icon(kImageLanguage, kImageLanguageLit));
constexpr auto kDriveRule = Style(At(19, 256), Size(202, 1), Fill(theme::kOutlineInactive));
constexpr auto kStorageIcon = Style(At(19, 271), Size(18, 18), Picture(kImageUsbDrive));
constexpr auto kStorageLabel = Style(kBodyText, At(40, 270), Size(190, 20), kMiddle);
constexpr auto kDriveList = Style(kOpenList, At(26, 298), Size(204, 258), ATTR_LIST_LEAVES_AT_ENDS(true));
constexpr auto kFileList = Style(kOpenList, At(250, 216), Size(766, 340), ATTR_LIST_LEAVES_AT_ENDS(true));
constexpr auto kExitButton = Style(kPushButton, At(875, 710), Size(130, 35));

struct ToolPage {
  PAGE_ITEM_NODE* ReturnPage;
  PAGE_ITEM_NODE* ReturnFocus;
  UsbBrowser Browser{u"fs0:\\", {u".cap", u".CAP"}};
  FirmwareIdentity Running;
  FirmwareIdentity Chosen;
  std::u16string CapsuleName;
  std::optional<UINTN> FlashPercent;
};

std::optional<ToolPage> gTool;
PAGE_ITEM_NODE* gUpdateToolPageRoot;

PAGE_ITEM_NODE* Node(StyleKey key) { return PageNodeFindByKey(gUpdateToolPageRoot, key); }

void Refresh(std::initializer_list<StyleKey> keys) {
  for (const StyleKey key : keys) PageTreeRefreshNow(Node(key));
}

void Focus(StyleKey key) {
  gFocusDescriptor = Node(key);
  PageShow(gUpdateToolPageRoot, gFocusDescriptor);
}

void ShowFolder() {
  Refresh({kDriveList, kFileList, kPathLine});
  Focus(gTool->Browser.Rows().empty() ? kDriveList : kFileList);
}

void DriveListHandler(UINTN row) {
  if (gTool->Browser.Open(gUsbDriveList.Volumes[row].Name)) ShowFolder();
}

void FileListHandler(UINTN row) {
  const std::optional<std::u16string> file = gTool->Browser.Choose(row);
  if (!file) return ShowFolder();
  gFocusDescriptor = Node(kFileList);
  UpdateFromFile(*file);
}

void LeaveUpdateUtility() {
  gFocusDescriptor = nullptr;
  if (!MsgBoxShow({kStrUpdateTitle, kStrUpdateAskLeave}, MessageBoxType::YesNo)) return;
  // A capsule boot has no setup to go back to either.
  if (GetBootMode() == BOOT_IN_RECOVERY_MODE || !gTool->ReturnPage) ResetCold();
  gCurrentPage = gTool->ReturnPage;
  gFocusDescriptor = gTool->ReturnFocus;
  PageShowCurrent();
}

Item Strip(StyleKey style, UINT16 icon, UINT16 heading, Items contents) {
  contents.insert(contents.begin(), {Image(kStripIcon).With(Picture(icon)), Label(kStripHeading, heading)});
  return Group(style, std::move(contents));
}

Item Fact(StyleKey style, UINT16 name, const std::u16string& value) {
  return Label(style, [name, &value] { return GetHiiString(name) + value; });
}

Items IdentityFacts(const FirmwareIdentity& firmware) {
  return {Fact(kModel, kStrUpdateModel, firmware.Model), Fact(kVersion, kStrUpdateVersion, firmware.Version),
          Fact(kDate, kStrUpdateDate, firmware.Date)};
}

std::u16string PathLine() { return GetHiiString(kStrUpdateFilePath) + gTool->Browser.Path() + gTool->CapsuleName; }

std::u16string InternetCaption() { return GetHiiString(NetIsConnected() ? kStrUpdateOnline : kStrUpdateOffline); }

Texts VolumeLabels() {
  Texts labels;
  for (const UsbDrive& volume : gUsbDriveList.Volumes) labels.push_back(volume.Label);
  return labels;
}

UINTN OpenVolume() { return UsbDriveIndexFromPath(gTool->Browser.Path()); }

Texts FolderRows() { return gTool->Browser.Rows(); }

// An empty list would hold the focus where nobody can see it.
ITEM_STATE FolderState() { return gTool->Browser.Rows().empty() ? ITEM_STATE_INACTIVE : ITEM_STATE_NORMAL; }

template <bool Flashing>
ITEM_STATE ShownIf() {
  return gTool->FlashPercent.has_value() == Flashing ? ITEM_STATE_NORMAL : ITEM_STATE_HIDDEN;
}

Item BuildUpdateToolPage() {
  BOARD_SETUP_DATA setup;
  const bool hideWordmark = !EFI_ERROR(BoardSetupRead(setup)) && setup.HideSmallImage;
  const bool hasVolumes = !gUsbDriveList.Volumes.empty();
  const Item progress = Progress(kProgressBar, [] { return gTool->FlashPercent.value_or(0); });
  return Screen(
             kRoot,
             {
                 Image(kBackground),
                 Image(kPanels),
                 Image(kWordmark).When(!hideWordmark),
                 Label(kTitle, kStrUpdateUtility),
                 Strip(kFlashStrip, kImageFlashChip, kStrUpdateFlash, IdentityFacts(gTool->Running)),
                 Label(kPathLine, PathLine),
                 Label(kDriveHeading, kStrUpdateDrive),
                 Label(kFolderHeading, kStrUpdateFolder),
                 Button(kInternetButton, InternetCaption, EnterInternetUpdate),
                 Image(kDriveRule),
                 Image(kStorageIcon),
                 Label(kStorageLabel, kStrUpdateStorageDevices),
                 List(kDriveList, VolumeLabels, DriveListHandler, OpenVolume).When(hasVolumes),
                 List(kFileList, FolderRows, FileListHandler).InState(FolderState).When(hasVolumes),
                 Strip(kFileStrip, kImageCapsuleFile, kStrUpdateFile, IdentityFacts(gTool->Chosen)),
                 Strip(kHelpStrip, kImageHelp, kStrUpdateHelp, {Label(kHelp, kStrUpdateKeys)}).InState(ShownIf<false>),
                 Strip(kProgressStrip, kImageDownload, kStrUpdateProcessing, {progress}).InState(ShownIf<true>),
                 Button(kExitButton, kStrUpdateExit, LeaveUpdateUtility),
             })
      .OnCancel(LeaveUpdateUtility);
}

FirmwareIdentity RunningFirmware() {
  const std::optional<FirmwareIdentity> platform = FlashProtocolIdentity();
  if (!platform) return {};
  return {platform->Model, Widen(kFirmwareMajorVersion) + Widen(kFirmwareMinorVersion), Widen(kFirmwareDate)};
}

}  // namespace

void UpdateToolPageOpen() {
  Ignore(UsbDriveListRefresh());
  gTool = ToolPage{.ReturnPage = gCurrentPage, .ReturnFocus = gFocusDescriptor, .Running = RunningFirmware()};
  PageMakeCurrent(&PageTreeBuild(gUpdateToolPageRoot, BuildUpdateToolPage()));
}

void UpdateToolPageFocusDrives() { Focus(kDriveList); }

void ShowNewFirmwareInfo(const FirmwareIdentity& image) {
  gTool->Chosen = image;
  Refresh({kFileStrip});
}

void ShowCapsuleName(std::u16string name) {
  gTool->CapsuleName = std::move(name);
  Refresh({kPathLine});
}

void ShowConnectionState() { Refresh({kInternetButton}); }

void ShowFlashProgress(UINTN percent) {
  if (std::exchange(gTool->FlashPercent, percent) == percent) return;
  Refresh({kHelpStrip, kProgressStrip});
  PageDrawOnly(*gUpdateToolPageRoot);
}

void HideFlashProgress() {
  gTool->FlashPercent.reset();
  gTool->CapsuleName.clear();
  Refresh({kHelpStrip, kProgressStrip, kPathLine});
}
