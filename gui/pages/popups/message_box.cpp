#include "gui/pages/popups/message_box.h"

#include "base/text.h"
#include "engine/core/hii_strings.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/popups/popup_skin.h"
#include "gui/toolkit/page_layer.h"

namespace {

using namespace item;
using namespace skin;

constexpr auto kTitle = Style(kPopupTitle, At(225, 245), Width(600));
constexpr auto kText = Style(kBodyText, At(225, 279), Width(600));
constexpr auto kOk = Style(kPopupButton, At(520, 534));
constexpr auto kOnlyOk = Style(kPopupButton, At(480, 534));
constexpr auto kCancel = Style(kPopupButton, At(660, 534));

PAGE_ITEM_NODE* gMsgBoxRoot;

std::u16string MessageString(const SETUP_MESSAGE& message, UINT16 id) {
  return GetHiiString(message.Handle ? message.Handle : gSetupHiiHandle, id);
}

Item MsgBoxBuild(std::u16string title, std::u16string text, MessageBoxType type, ItemHandler onOk,
                 ItemHandler onCancel) {
  const bool oneButton = type == MessageBoxType::Ok;
  const bool yesNo = type == MessageBoxType::YesNo;
  return BandPopup(350,
                   {
                       Label(kTitle, std::move(title)),
                       Label(kText, std::move(text)),
                       Button(oneButton ? kOnlyOk : kOk, yesNo ? kStrYes : kStrOk, std::move(onOk)),
                       Button(kCancel, yesNo ? kStrNo : kStrCancel, std::move(onCancel)).When(!oneButton),
                   })
      .HidingOverlay();
}

}  // namespace

void MsgBoxConfirm(const SETUP_MESSAGE& message, ItemHandler onOk, ItemHandler onCancel) {
  PageTreeBuild(gMsgBoxRoot, MsgBoxBuild(MessageString(message, message.Title), MessageString(message, message.Text),
                                         MessageBoxType::OkCancel, std::move(onOk), std::move(onCancel)));
  PageShow(gMsgBoxRoot);
}

bool MsgBoxShowWithText(std::u16string_view title, std::u16string_view text, MessageBoxType type) {
  bool accepted = false;
  const auto accept = [&accepted] {
    accepted = true;
    PageEndModal();
  };
  // A tree of its own, so that one box can be shown over another.
  PAGE_ITEM_NODE* box = nullptr;
  PageRunModal(
      PageTreeBuild(box, MsgBoxBuild(std::u16string(title), std::u16string(text), type, accept, PageEndModal)));
  PageTreeFree(box);
  return accepted;
}

bool MsgBoxShow(const SETUP_MESSAGE& message, MessageBoxType type) {
  return MsgBoxShowWithText(MessageString(message, message.Title), MessageString(message, message.Text), type);
}

EFI_STATUS EFIAPI MsgBoxShowTexts(const CHAR16* title, const CHAR16* text, MessageBoxType type, UINT8* result) {
  const bool accepted = MsgBoxShowWithText(TextOrEmpty(title), TextOrEmpty(text), type);
  if (result) *result = accepted ? 0 : 1;
  return EFI_SUCCESS;
}

void PageReportNoteLimit() { MsgBoxConfirm({kStrNoteWarning, kStrNoteLineLimit}); }

void PageReportInvalidInput(PAGE_ITEM_DESCRIPTOR* item) {
  PAGE_ITEM_NODE* const page = gShownPage;
  MsgBoxShow(MSG_INVALID_INPUT_RANGE);
  PageShow(page, item);
}
