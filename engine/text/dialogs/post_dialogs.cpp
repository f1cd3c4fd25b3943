#include "engine/text/dialogs/post_dialogs.h"

#include <algorithm>
#include <memory>
#include <span>

#include "base/text.h"
#include "engine/core/hii_strings.h"
#include "engine/text/dialogs/message_box.h"

namespace {

constexpr UINT32 kClearScreenFlag = 0x1000;
constexpr UINT16 kMaxLabels = 4;

// Each service has its own pair of strings, which every call overwrites.
SETUP_MESSAGE gMessageBoxMessage;
SETUP_MESSAGE gMessageBoxExMessage;
SETUP_MESSAGE gInfoBoxMessage;
SETUP_MESSAGE gProgressBoxMessage{kStrProgressBoxTitle, kStrProgressBoxText};

// A bare pointer, so that a box still on the screen is not destroyed with the driver's globals.
TUI_MESSAGE_BOX* gTuiInfoBox;
EFI_EVENT gInfoBoxTimer;

EFI_STATUS StoreText(UINT16& stringId, const CHAR16* text) {
  const UINT16 stored = HiiSetStringAllLanguages(gSetupHiiHandle, stringId, TextOrEmpty(text));
  if (stored == kNoString || stored == 0) return EFI_OUT_OF_RESOURCES;
  stringId = stored;
  return EFI_SUCCESS;
}

EFI_STATUS StoreMessage(SETUP_MESSAGE& message, const CHAR16* title, const CHAR16* text) {
  RETURN_IF_ERROR(StoreText(message.Title, title));
  return StoreText(message.Text, text);
}

EFI_STATUS OpenProgressBox(const CHAR16* title, const CHAR16* message, const CHAR16* legend, void*& handle) {
  RETURN_IF_ERROR(StoreMessage(gProgressBoxMessage, title, message));
  auto* box = new TUI_MESSAGE_BOX(gProgressBoxMessage, MessageBoxType::Progress);
  handle = box;
  box->Legend = TextOrEmpty(legend);
  return box->Draw();
}

EFI_STATUS UpdateProgressBox(TUI_MESSAGE_BOX& box, const CHAR16* message, UINTN percent, POPUP_HOT_KEY* key) {
  if (message) RETURN_IF_ERROR(StoreText(gProgressBoxMessage.Text, message));
  box.Percent = percent;
  RETURN_IF_ERROR(box.Draw());
  TUI_ACTION pressed;
  if (!EFI_ERROR(ReadKeyWithTimeout(pressed.Key)) && key) *key = pressed.AsHotKey();
  return EFI_SUCCESS;
}

// The caller holds the timer too and may have closed it, so a retired one is left to run out and close itself.
void RetireInfoBox() {
  gInfoBoxTimer = nullptr;
  delete std::exchange(gTuiInfoBox, nullptr);
}

void EFIAPI TuiInfoBoxTimeout(EFI_EVENT timer, void*) {
  if (timer == gInfoBoxTimer) RetireInfoBox();
  Ignore(gBootServices->CloseEvent(timer));
}

EFI_STATUS StartInfoBoxTimer(UINTN seconds) {
  EFI_EVENT timer = nullptr;
  RETURN_IF_ERROR(
      gBootServices->CreateEvent(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, TuiInfoBoxTimeout, nullptr, &timer));
  const EFI_STATUS status = gBootServices->SetTimer(timer, TimerRelative, Seconds(seconds));
  if (EFI_ERROR(status)) {
    Ignore(gBootServices->CloseEvent(timer));
  } else {
    gInfoBoxTimer = timer;
  }
  return status;
}

}  // namespace

EFI_STATUS TuiMessageBox(const CHAR16* title, const CHAR16* message, MessageBoxType type, UINT8* result) {
  if (ButtonsOf(type) == MessageBoxType::CustomButtons) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(StoreMessage(gMessageBoxMessage, title, message));
  const UINT8 button = TuiMessageBoxRun(gMessageBoxMessage, type);
  if (result) *result = button;
  return EFI_SUCCESS;
}

EFI_STATUS TuiMessageBoxEx(const CHAR16* title, const CHAR16* message, const CHAR16* legend, UINT32 flags,
                           MessageBoxType type, const UINT16* labels, UINT16 labelCount, const POPUP_HOT_KEY* hotKeys,
                           UINT16 hotKeyCount, UINT8* result, POPUP_HOT_KEY* keyPressed) {
  if (!gSystemTable->ConIn) return EFI_NOT_READY;
  const bool custom = ButtonsOf(type) == MessageBoxType::CustomButtons;
  if (!title || !message || (labelCount != 0 && !labels) || (custom && labelCount == 0) ||
      (hotKeyCount != 0 && !hotKeys)) {
    return EFI_INVALID_PARAMETER;
  }
  if (custom && labelCount > kMaxLabels) return EFI_UNSUPPORTED;
  RETURN_IF_ERROR(StoreMessage(gMessageBoxExMessage, title, message));

  TUI_MESSAGE_BOX box(gMessageBoxExMessage, type, TUI_BOX_COLOUR{flags & ~kClearScreenFlag}, TextOrEmpty(legend),
                      {labels, labelCount});
  if (flags & kClearScreenFlag) ScreenClear();

  const std::optional<UINT8> button = box.Run([&](const TUI_ACTION& key) {
    if (hotKeyCount == 0) return type == MessageBoxType::NoButtons;
    const bool hot = std::any_of(hotKeys, hotKeys + hotKeyCount, [&](const auto& row) { return key.Matches(row); });
    if (hot && keyPressed) *keyPressed = key.AsHotKey();
    return hot;
  });
  if (button && result) *result = *button;
  return EFI_SUCCESS;
}

EFI_STATUS TuiProgressBox(ProgressBoxOperation operation, const CHAR16* title, const CHAR16* message,
                          const CHAR16* legend, UINTN percent, void** box, POPUP_HOT_KEY* key) {
  switch (operation) {
    case ProgressBoxOperation::Open: return box ? OpenProgressBox(title, message, legend, *box) : EFI_UNSUPPORTED;
    case ProgressBoxOperation::Update:
      if (!box || !*box) return EFI_UNSUPPORTED;
      return UpdateProgressBox(*static_cast<TUI_MESSAGE_BOX*>(*box), message, percent, key);
    case ProgressBoxOperation::Close:
      if (!box || !*box) return EFI_UNSUPPORTED;
      delete static_cast<TUI_MESSAGE_BOX*>(std::exchange(*box, nullptr));
      return EFI_SUCCESS;
    default: return EFI_SUCCESS;
  }
}

EFI_STATUS TuiInfoBox(const CHAR16* title, const CHAR16* message, UINTN timeoutSeconds, EFI_EVENT* event) {
  RetireInfoBox();
  RETURN_IF_ERROR(StoreMessage(gInfoBoxMessage, title, message));
  gTuiInfoBox = new TUI_MESSAGE_BOX(gInfoBoxMessage, MessageBoxType::NoButtons);
  RETURN_IF_ERROR(gTuiInfoBox->Draw());
  if (timeoutSeconds == 0) return EFI_SUCCESS;
  RETURN_IF_ERROR(StartInfoBoxTimer(timeoutSeconds));
  if (event) *event = gInfoBoxTimer;
  return EFI_SUCCESS;
}
