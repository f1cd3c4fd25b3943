#include "gui/pages/popups/password_popup.h"

#include <algorithm>

#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/questions.h"
#include "engine/text/security/hdd_security_page.h"
#include "engine/text/security/password_store.h"
#include "gui/pages/model/field_items.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/popups/message_box.h"
#include "gui/pages/popups/popup_skin.h"
#include "gui/pages/question_commit.h"
#include "gui/pages/question_rows.h"

namespace {

using namespace item;
using namespace skin;

constexpr auto kTitle = Style(kPopupTitle, Font(theme::kFontDisplay), At(236, 250), Width(600));
constexpr auto kEntries = Style(At(236, 330), Size(500, 170), Gaps(0, 20));
constexpr auto kEntry = Style(Size(500, 30));
constexpr auto kCaption = Style(kBodyText, Font(theme::kFontField), Size(220, 30), kMiddle);
constexpr auto kField = Style(kEntryField, Font(theme::kFontField), Size(280, 30));
constexpr auto kOk = Style(kPopupButton, At(500, 526), Size(100, 36));
constexpr auto kCancel = Style(kOk, At(636, 526));

enum class PASSWORD_RESULT { Store, Remove, Invalid, WrongCurrent };

struct TypedPasswords {
  SecretText Current;
  SecretText New;
  SecretText Confirmation;
};

// A copy: the row that it came from may be rebuilt while the pop-up is open.
std::optional<SETUP_CONTROL_RECORD> gQuestion;
bool gPasswordHasCurrent;
std::optional<TypedPasswords> gTyped;
PAGE_ITEM_NODE* gPasswordRoot;

bool IsDiskPassword(const SETUP_CONTROL_RECORD& question) { return question.Variable == SETUP_VAR_HDD_SECURITY; }

bool HasPassword(const SETUP_CONTROL_RECORD& question) {
  if (IsDiskPassword(question)) return !EFI_ERROR(HddPasswordCheck(question, {}, false));
  return PasswordControlIsSet(question);
}

PASSWORD_RESULT PasswordPopupCheck(const SETUP_CONTROL_RECORD& question) {
  if (question.Variable == SETUP_VAR_PASSWORDS || IsDiskPassword(question)) {
    for (SecretText* text : {&gTyped->Current, &gTyped->New, &gTyped->Confirmation}) {
      PasswordUpperCase({text->Data(), text->Capacity()});
    }
  }
  const std::u16string_view current = gTyped->Current.View();
  const std::u16string_view fresh = gTyped->New.View();
  if (gPasswordHasCurrent && current.empty()) return PASSWORD_RESULT::Invalid;
  if (gPasswordHasCurrent && !PasswordControlMatches(question, current)) return PASSWORD_RESULT::WrongCurrent;
  if (fresh != gTyped->Confirmation.View()) return PASSWORD_RESULT::Invalid;
  if (gPasswordHasCurrent && fresh.empty() && !IsDiskPassword(question)) return PASSWORD_RESULT::Remove;
  return fresh.size() >= IfrGetMinimum(question.Opcode) ? PASSWORD_RESULT::Store : PASSWORD_RESULT::Invalid;
}

EFI_STATUS WritePassword(const SETUP_CONTROL_RECORD& question, std::u16string_view text) {
  ControlBackupValue(&question);
  ControlBackupString(question, text);
  const EFI_STATUS status = PasswordControlStore(question, text);
  HddSecurityRefreshPage();
  RETURN_IF_ERROR(status);
  return ControlOfferChange(question);
}

void PasswordPopupClose() {
  PasswordPopupClear();
  PageShowCurrent();
}

void StoreAndClose(std::u16string_view text) {
  const SETUP_CONTROL_RECORD& question = *gQuestion;
  const EFI_STATUS status = WritePassword(question, text);
  PasswordPopupClear();
  PageRefreshAfterChange();
  PageShowCurrent();
  if (EFI_ERROR(status))
    MsgBoxShow({kStrError, IsDiskPassword(question) ? kStrHddPasswordRefused : kStrPasswordNotSet});
}

void Object(const SETUP_MESSAGE& message, ItemHandler onOk, ItemHandler onCancel = PageShowCurrent) {
  PasswordPopupClear();
  MsgBoxConfirm(message, std::move(onOk), std::move(onCancel));
}

void PasswordPopupOnOk() {
  switch (PasswordPopupCheck(*gQuestion)) {
    case PASSWORD_RESULT::Store: return StoreAndClose(gTyped->New.View());
    case PASSWORD_RESULT::Remove:
      return Object(MSG_CLEAR_OLD_PASSWORD, PasswordPopupRemovePassword, PasswordPopupRetry);
    case PASSWORD_RESULT::Invalid: return Object(MSG_INVALID_PASSWORD, PasswordPopupRetry);
    case PASSWORD_RESULT::WrongCurrent: return Object({kStrError, kStrInvalidCurrentPassword}, PasswordPopupRetry);
  }
}

Item Entry(UINT16 caption, SecretText& text) {
  const SETUP_CONTROL_RECORD& question = *gQuestion;
  text = SecretText(std::min<UINTN>(IfrGetMaximum(question.Opcode), question.Width / sizeof(CHAR16)));
  return Row(kEntry, {Label(kCaption, caption), SecretField(kField, text)});
}

Item PasswordPopupBuild() {
  const Item entries = Row(kEntries, {
                                         Entry(kStrEnterCurrentPassword, gTyped->Current).When(gPasswordHasCurrent),
                                         Entry(kStrCreateNewPassword, gTyped->New),
                                         Entry(kStrConfirmNewPassword, gTyped->Confirmation),
                                     });
  return BandPopup(350,
                   {
                       Label(kTitle, kStrEnterPassword),
                       entries,
                       Button(kOk, kStrOk, PasswordPopupOnOk),
                       Button(kCancel, kStrCancel, PasswordPopupClose),
                   })
      .OnCancel(PasswordPopupClose)
      .HidingOverlay();
}

}  // namespace

void PasswordPopupShow(const SETUP_CONTROL_RECORD& question) {
  gQuestion = question;
  PasswordPopupRetry();
}

void PasswordPopupRetry() {
  gPasswordHasCurrent = HasPassword(*gQuestion);
  PasswordPopupClose();
  gTyped.emplace();
  PageShow(&PageTreeBuild(gPasswordRoot, PasswordPopupBuild()));
}

void PasswordPopupRemovePassword() { StoreAndClose({}); }

void PasswordPopupClear() {
  PageTreeFree(gPasswordRoot);
  gTyped.reset();
}
