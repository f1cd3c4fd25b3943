#include "engine/text/dialogs/message_box.h"

#include <algorithm>

#include "base/format.h"
#include "engine/core/console_strings.h"
#include "engine/core/forms/questions.h"
#include "engine/core/hii_strings.h"
#include "engine/core/upper_layers.h"
#include "engine/text/screen/graphics_screen.h"
#include "engine/text/screen/text_layout.h"

namespace {

constexpr UINTN kMaxWidth = 45;
constexpr UINTN kMaxButtonCells = 10;
// The borders, and a blank row above and below the text.
constexpr UINTN kFrameRows = 4;
// The separator and the buttons.
constexpr UINTN kButtonRows = 2;

UINT8 AttributeOf(TUI_BOX_COLOUR colour) {
  switch (colour) {
    case TUI_BOX_COLOUR::Light: return kInkBlue | kPaperLightGrey;
    case TUI_BOX_COLOUR::Green: return kInkWhite | kPaperGreen;
    case TUI_BOX_COLOUR::Red:
    case TUI_BOX_COLOUR::RedAlso: return kInkWhite | kPaperRed;
    case TUI_BOX_COLOUR::Pale:
    case TUI_BOX_COLOUR::PaleAlso: return kInkWhite | kPaperLightGrey;
    default: return kInkWhite | kPaperBlue;
  }
}

std::u16string ButtonLabel(UINT16 stringId) {
  return std::u16string(TextFit(GetConsoleString(gSetupHiiHandle, stringId), kMaxButtonCells));
}

// The bar grows in even steps, and reaches the far border only at 100 %.
UINTN ProgressBlocks(UINTN percent, UINTN room) {
  if (percent == 100) return room;
  UINTN length = room;
  while (100 % length != 0 && 99 % length != 0 && 98 % length != 0) --length;
  const UINTN percentPerBlock = 100 / length;
  return std::min((percent + percentPerBlock - 1) / percentPerBlock, room);
}

}  // namespace

TUI_MESSAGE_BOX::TUI_MESSAGE_BOX(const SETUP_MESSAGE& message, MessageBoxType type, TUI_BOX_COLOUR colour,
                                 std::u16string_view legend, std::span<const UINT16> labels)
    : Legend(legend), mLabels(labels.begin(), labels.end()), mButtons(ButtonsOf(type)) {
  // A type that only aligns its text is answered like an Ok box.
  if (mButtons == MessageBoxType::NoButtons && type != mButtons) mButtons = MessageBoxType::Ok;
  Record.Handle = message.Handle ? message.Handle : gSetupHiiHandle;
  SetAttributes(AttributeOf(colour) & kInkMask, AttributeOf(colour) & kPaperMask);
  if (message.Title != 0) {
    Title = GetConsoleString(Record.Handle, message.Title);
    if (Title.empty()) Title.assign(1, u' ');
  }

  Width = std::max({HiiGetTextBlockColumns(Record.Handle, message.Text), TextCells(Title), UINTN{1}}) + 4;
  if (TextCells(Legend) > Width) Width = TextCells(Legend) + 8;
  Width = std::min(std::max(Width, ButtonsWidth()), kMaxWidth);

  SetText(message.Text);
  mText.Width = Width - 2;
  const UINTN otherRows = kFrameRows + (mButtons == MessageBoxType::NoButtons ? 0 : kButtonRows);
  const UINTN lines = std::min(mText.LineCount(), gScreenRows - 2 - otherRows);
  Height = lines + otherRows;
  mText.Height = lines + 1;
  mText.ClipsToHeight = true;
  mText.SetAttributes(Foreground, Background);
  const auto alignment = static_cast<TEXT_ALIGN>(static_cast<UINT8>(type) >> 4);
  Ignore(mText.SetScrollMode(alignment <= TEXT_ALIGN_RIGHT ? alignment : TEXT_ALIGN_CENTER));

  if (gBootPhase == BootPhase::GraphicalSetup) mSavedScreen = ScreenSave();
  if (gBootPhase == BootPhase::Booting) {
    GopClearScreen();
    ScreenClear();
  }
}

TUI_MESSAGE_BOX::~TUI_MESSAGE_BOX() {
  if (gBootPhase == BootPhase::GraphicalSetup) ScreenRestore(std::move(mSavedScreen));
}

EFI_STATUS TUI_MESSAGE_BOX::Draw() {
  RETURN_IF_ERROR(TUI_POPUP_WINDOW::Draw());
  mText.SetPosition(Column + 1, Row + 2);
  RETURN_IF_ERROR(mText.Draw());
  if (mButtons != MessageBoxType::NoButtons) {
    DrawButtons();
  } else if (!Legend.empty()) {
    DrawCaption(TextEllipsize(Legend, Width - 2), Row + Height - 1);
  }
  ScreenFlush();
  return EFI_SUCCESS;
}

void TUI_MESSAGE_BOX::DrawButtons() const {
  ScreenDrawSeparator(Column, ButtonRow() - 1, Width);
  switch (mButtons) {
    case MessageBoxType::OkCancel: return DrawButtonPair(kStrOk, kStrCancel);
    case MessageBoxType::YesNo: return DrawButtonPair(kStrYes, kStrNo);
    case MessageBoxType::CustomButtons: return DrawCustomButtons();
    case MessageBoxType::Progress: return DrawProgress();
    default: return DrawButton(mSelected, Column + Width / 2, ButtonLabel(kStrOk));
  }
}

void TUI_MESSAGE_BOX::DrawButton(UINT8 button, UINTN column, std::u16string_view label) const {
  ScreenDrawString(column, ButtonRow(), label, button == mSelected ? kHighlightAttribute : Attribute());
}

void TUI_MESSAGE_BOX::DrawButtonPair(UINT16 first, UINT16 second) const {
  DrawButton(kAcceptButton, Column + Width / 3 - 2, ButtonLabel(first));
  DrawButton(kCancelButton, Column + Width / 3 * 2 - 2, ButtonLabel(second));
}

std::u16string TUI_MESSAGE_BOX::CustomLabel(UINTN button) const {
  return GetConsoleString(Record.Handle, mLabels[button]);
}

UINTN TUI_MESSAGE_BOX::ButtonsWidth() const {
  const auto cells = [](UINT16 stringId) { return TextCells(ButtonLabel(stringId)); };
  // Left of the middle, and at two thirds.
  const auto pairFits = [&](UINTN width, UINT16 first, UINT16 second) {
    const UINTN third = width / 3;
    return third >= 3 && third >= cells(first) + 1 && 2 * third + cells(second) <= width;
  };
  const auto fits = [&](UINTN width) {
    switch (mButtons) {
      case MessageBoxType::NoButtons:
      case MessageBoxType::Progress: return true;
      case MessageBoxType::OkCancel: return pairFits(width, kStrOk, kStrCancel);
      case MessageBoxType::YesNo: return pairFits(width, kStrYes, kStrNo);
      case MessageBoxType::CustomButtons:
        for (UINTN button = 0; button < mLabels.size(); ++button) {
          if (width < 2 || (width - 2) / mLabels.size() < TextCells(CustomLabel(button)) + 2) return false;
        }
        return true;
      default: return width / 2 + cells(kStrOk) + 2 <= width;
    }
  };
  UINTN width = 1;
  while (width < kMaxWidth && !fits(width)) ++width;
  return width;
}

// Each label is centred in its share of the row between the borders, and keeps a blank to either side.
void TUI_MESSAGE_BOX::DrawCustomButtons() const {
  if (mLabels.empty()) return;
  const UINTN slot = (Width - 2) / mLabels.size();
  for (size_t button = 0; button < mLabels.size(); ++button) {
    const std::u16string text = CustomLabel(button);
    if (text.empty()) return;
    const std::u16string_view label = TextFit(text, slot > 2 ? slot - 2 : 0);
    DrawButton(static_cast<UINT8>(button), Column + 1 + slot * button + (slot - TextCells(label)) / 2, label);
  }
}

void TUI_MESSAGE_BOX::DrawProgress() const {
  const UINTN percent = std::min<UINTN>(Percent, 100);
  const std::u16string bar(ProgressBlocks(percent, Width - 2), kFullBlock);
  ScreenDrawString(Column + 1, ButtonRow(), bar, kInkCyan | Background);

  const auto drawCentered = [&](std::u16string_view text, UINTN row) {
    ScreenDrawString(Column + Width / 2 - TextCells(text) / 2, row, text, Attribute());
  };
  drawCentered(FormatWideString(u"%d%%", percent), ButtonRow() - 1);
  drawCentered(TextEllipsize(Legend, Width - 2), ButtonRow() + 1);
}

void TUI_MESSAGE_BOX::MoveSelection(bool right) {
  if (mButtons == MessageBoxType::Ok) return;
  const UINTN count = mButtons == MessageBoxType::CustomButtons ? mLabels.size() : 2;
  if (right && mSelected + 1u < count) ++mSelected;
  if (!right && mSelected > 0) --mSelected;
}

EFI_STATUS TUI_MESSAGE_BOX::HandleAction(TUI_ACTION& action) {
  if (action.Kind == TUI_KIND_TIMER || action.Kind == TUI_KIND_MOUSE) return EFI_UNSUPPORTED;
  switch (const TUI_ACTION_CODE code = action.Code()) {
    case TUI_ACT_LEFT:
    case TUI_ACT_RIGHT: MoveSelection(code == TUI_ACT_RIGHT); return Draw();
    case TUI_ACT_SELECT:
      if (mButtons != MessageBoxType::NoButtons) Report(TUI_REQUEST_BUTTON{mSelected});
      break;
    case TUI_ACT_ABORT:
      mSelected = kCancelButton;
      action.ClearAction();
      Report(TUI_REQUEST_BUTTON{kCancelButton});
      break;
    default: break;
  }
  return EFI_SUCCESS;
}

std::optional<UINT8> TUI_MESSAGE_BOX::Run(const std::function<bool(const TUI_ACTION& key)>& ends) {
  std::optional<UINT8> button;
  SetCallback([&](const TUI_CONTROL_REQUEST& request) { button = std::get_if<TUI_REQUEST_BUTTON>(&request)->Button; });
  TuiModalInput input;
  while (!button) {
    Ignore(Draw());
    TUI_ACTION* action = input.Next();
    if (!action) continue;
    Ignore(HandleAction(*action));
    if (action->Kind == TUI_KIND_KEY && ends && ends(*action)) {
      button.reset();
      break;
    }
  }
  SetCallback(nullptr);
  return button;
}

UINT8 TuiMessageBoxRun(const SETUP_MESSAGE& message, MessageBoxType type) {
  return TUI_MESSAGE_BOX(message, type).Run().value_or(kCancelButton);
}

bool TuiUserAgrees(const SETUP_MESSAGE& question) {
  return TuiMessageBoxRun(question, MessageBoxType::YesNo) == kAcceptButton;
}
