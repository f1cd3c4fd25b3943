#include "update/internet_page.h"

#include "base/secret_bytes.h"
#include "base/text.h"
#include "gui/pages/model/field_items.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/toolkit/desktop.h"
#include "resources/images.h"
#include "resources/strings.h"
#include "settings.h"
#include "update/firmware_update.h"
#include "update/net_connection.h"
#include "update/network_stack.h"
#include "update/tool_page.h"
#include "update/update_dialog.h"

namespace {

using namespace item;
using namespace skin;

constexpr UINT8 kOctetLimit = 255;

constexpr INT32 kFieldLeft = 437;
constexpr INT32 kFieldHeight = 30;
constexpr INT32 kOctetPitch = 96;
constexpr INT32 LineTop(INT32 line) { return kDialogContentsTop + 6 + 44 * line; }

constexpr auto kPrompt = Style(kBodyText, ATTR_X(kDialogLeft), Size(kFieldLeft - kDialogLeft, kFieldHeight), kMiddle);
constexpr auto kField = Style(kEntryField, ATTR_HEIGHT(kFieldHeight), ATTR_EDIT_COMMIT_ON_CHANGE(true),
                              Border(theme::kOutline, theme::kAccent, theme::kAccent, theme::kOutlineInactive));
constexpr auto kLoginField = Style(kField, ATTR_X(kFieldLeft), ATTR_WIDTH(362));
constexpr auto kOctetField = Style(kField, ATTR_WIDTH(74));
constexpr auto kDot = Style(kBodyText, Size(22, kFieldHeight), kCentered, kMiddle);

constexpr auto kOfferIcon = Style(At(kDialogLeft, kDialogContentsTop), Size(52, 52), Picture(kImageOptionDownload));
constexpr auto kOfferText = Style(kBodyText, ATTR_X(kDialogLeft + 64), Width(kDialogWidth - 64));
constexpr auto kOfferName =
    Style(kOfferText, ATTR_Y(kDialogContentsTop + 14), Font(theme::kFontTitle), Ink(theme::kAccent));
constexpr auto kOfferQuestion = Style(kOfferText, ATTR_Y(kDialogContentsTop + 64));
constexpr auto kOfferWait = Style(kOfferText, ATTR_Y(kDialogContentsTop + 130), Ink(theme::kTextSoft));
constexpr auto kErrorText = Style(kBodyText, At(kDialogLeft, 298), Width(kDialogWidth));

std::u16string gNetAccount;
std::optional<SecretText> gNetPassword;
FixedAddresses gNetAddresses;
bool gDownloading;

constexpr UINT64 RunningVersion() {
  UINT64 version = 0;
  for (const std::string_view part : {kFirmwareMajorVersion, kFirmwareMinorVersion}) {
    for (const char digit : part) version = version * 10 + (digit - '0');
  }
  return version;
}

void ShowOutcome(UINT16 headline, UINT16 text) {
  UpdateDialogShow(headline, std::nullopt,
                   {Label(kErrorText, text), Button(kDialogLastButton, kStrNetOk, PageShowCurrent)}, PageShowCurrent);
}

void ShowNetworkError(UINT16 headline, UINT16 text) {
  NetDisconnect();
  ShowConnectionState();
  ShowOutcome(headline, text);
}

void DownloadAndFlash(const IDX_DATA& image) {
  gDownloading = true;
  PageTreeRefreshValues(gShownPage);
  PageDrawOnly(*gShownPage);
  Bytes file;
  if (EFI_ERROR(NetDownloadImage(image, file))) return ShowNetworkError(kStrNetNotFound, kStrNetServerFailed);
  PageShowCurrent();
  UpdateFromDownload(file);
}

void ShowResultPanel(const IDX_DATA& image) {
  gDownloading = false;
  const auto waitState = [] { return gDownloading ? ITEM_STATE_NORMAL : ITEM_STATE_HIDDEN; };
  UpdateDialogShow(kStrNetNote, kStrNetLatestFile,
                   {
                       Image(kOfferIcon),
                       Label(kOfferName, image.Name),
                       Label(kOfferQuestion, kStrNetAskDownload),
                       Label(kOfferWait, kStrNetDownloading).InState(waitState),
                       Button(kDialogFirstButton, kStrNetOk, [image] { DownloadAndFlash(image); }),
                       Button(kDialogLastButton, kStrCancel, PageShowCurrent),
                   },
                   PageShowCurrent);
}

void FetchFirmwareIndex() {
  IDX_DATA newest;
  if (EFI_ERROR(NetFetchNewestImage(newest))) return ShowNetworkError(kStrNetNotFound, kStrNetServerFailed);
  ShowConnectionState();
  if (newest.Version <= RunningVersion()) return ShowOutcome(kStrNetSmile, kStrNetUpToDate);
  ShowResultPanel(newest);
}

void AfterConnecting(EFI_STATUS status) {
  if (status != EFI_SUCCESS) return ShowNetworkError(kStrNetConnectionFailed, kStrNetCheckConnection);
  FetchFirmwareIndex();
}

void ForgetLogin() {
  Wipe(gNetAccount);
  gNetPassword.emplace(PPPOE_CONFIG::kLongestLogin);
}

EFI_STATUS DialWithLogin() {
  using LowBytes = std::vector<CHAR8, WipingAllocator<CHAR8>>;
  const LowBytes account(gNetAccount.begin(), gNetAccount.end());
  const std::u16string_view typed = gNetPassword->View();
  const LowBytes password(typed.begin(), typed.end());
  return NetConnectPppoe({{account.data(), account.size()}, {password.data(), password.size()}});
}

void ConnectWithLogin() {
  AfterConnecting(DialWithLogin());
  ForgetLogin();
}

void ShowConnectionTypePanel();

void ShowSettingsPanel(UINT16 title, UINT16 explanation, Items fields, void (*connect)()) {
  const auto commitAndConnect = [connect](PAGE_ITEM_NODE& button) {
    DesktopSetFocus(button.View);  // a field gives up its text with the focus
    connect();
  };
  const auto cancel = [] {
    PageShowCurrent();
    ForgetLogin();
  };
  fields.push_back(Button(kDialogFirstButton, kStrNetBack, ShowConnectionTypePanel));
  fields.push_back(Button(kDialogLastButton, kStrNetOk, commitAndConnect));
  UpdateDialogShow(title, explanation, std::move(fields), cancel);
}

void ShowPppoePanel() {
  ShowSettingsPanel(kStrNetPppoe, kStrNetAskLogin,
                    {
                        Label(kPrompt, kStrNetAccount).With(ATTR_Y(LineTop(0))),
                        TextField(kLoginField, gNetAccount, PPPOE_CONFIG::kLongestLogin).With(ATTR_Y(LineTop(0))),
                        Label(kPrompt, kStrNetPassword).With(ATTR_Y(LineTop(1))),
                        SecretField(kLoginField, *gNetPassword).With(ATTR_Y(LineTop(1))),
                    },
                    ConnectWithLogin);
}

void AddAddressLine(Items& fields, INT32 line, UINT16 prompt, EFI_IPv4_ADDRESS& address, UINT8 firstLimit) {
  const WIDGET_ATTRIBUTE top = ATTR_Y(LineTop(line));
  fields.push_back(Label(kPrompt, prompt).With(top));
  INT32 left = kFieldLeft;
  for (UINT8& octet : MutableBytesOf(address)) {
    const bool first = left == kFieldLeft;
    fields.push_back(Label(kDot, u".").With(ATTR_X(left - 22)).With(top).When(!first));
    fields.push_back(OctetField(kOctetField, octet, first ? firstLimit : kOctetLimit).With(ATTR_X(left)).With(top));
    left += kOctetPitch;
  }
}

void ShowFixedIpPanel() {
  Items fields;
  AddAddressLine(fields, 0, kStrNetAddress, gNetAddresses.Station, kFirstOctetLimit);
  AddAddressLine(fields, 1, kStrNetSubnetMask, gNetAddresses.SubnetMask, kOctetLimit);
  AddAddressLine(fields, 2, kStrNetGateway, gNetAddresses.Gateway, kFirstOctetLimit);
  AddAddressLine(fields, 3, kStrNetDnsServer, gNetAddresses.DnsServer, kFirstOctetLimit);
  ShowSettingsPanel(kStrNetFixedIp, kStrNetAskAddresses, std::move(fields),
                    [] { AfterConnecting(NetConnectFixed(gNetAddresses)); });
}

void ShowConnectionTypePanel() {
  UpdateChoiceShow(kStrNetConnection, kStrNetAskType,
                   {
                       {kStrNetDhcp, kImageOptionDhcp, [] { AfterConnecting(NetConnectDhcp()); }},
                       {kStrNetPppoe, kImageOptionPppoe, ShowPppoePanel},
                       {kStrNetFixedIp, kImageOptionFixedIp, ShowFixedIpPanel},
                   },
                   true);
  ForgetLogin();
}

}  // namespace

void EnterInternetUpdate() {
  // The tool page gets its focus back where the user left it.
  gFocusDescriptor = nullptr;
  if (!EnsureNetworkStack()) return;
  NetIsConnected() ? FetchFirmwareIndex() : ShowConnectionTypePanel();
}
