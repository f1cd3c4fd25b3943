#include "engine/core/upper_layers.h"
#include "engine/text/boot_road.h"

#include <algorithm>
#include <bit>

#include "base/text.h"
#include "engine/boot/boot_flow.h"
#include "engine/core/hii_strings.h"
#include "engine/text/dialogs/post_dialogs.h"
#include "engine/text/images/blt_image.h"
#include "engine/text/screen/post_images.h"
#include "engine/text/screen/post_messages.h"
#include "engine/text/screen/post_progress.h"
#include "engine/text/screen/post_screen.h"
#include "engine/text/screen/screen.h"

namespace {

using Override = POST_UI_OVERRIDE_PROTOCOL;

// Shows a box through the override when there is one, else on the text screen.
template <auto overriding, auto own, typename... Arguments>
EFI_STATUS EFIAPI ShowBox(Arguments... arguments) {
  if (!gSystemTable->ConOut) return EFI_NOT_READY;
  if (const Override* other = PostUiOverrideConnect()) return (other->*overriding)(arguments...);
  return own(arguments...);
}

EFI_STATUS Print(const CHAR16* message, PostMessageMode mode) {
  if (!gPostMessagesEnabled) return EFI_UNSUPPORTED;
  if (!gSystemTable->ConOut) return EFI_NOT_READY;
  PostPrintMessage(TextOrEmpty(message), mode);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI PrintMessage(const CHAR16* message) { return Print(message, PostMessageMode::Area); }

EFI_STATUS EFIAPI PrintMessageWithAttribute(const CHAR16* message, UINTN attribute) {
  return attribute == POST_UI_PROTOCOL::kAtCursor ? Print(message, PostMessageMode::Cursor) : EFI_UNSUPPORTED;
}

// Into one row of text as wide as the screen, which is all that is drawn of it: the image that the font service makes
// for itself is far larger, and freeing it costs a boot more than drawing the text. The image may be wider than the
// text, whose own width is returned beside it.
EFI_STATUS HiiStringToBlt(const CHAR16* text, UINT32 foreground, UINT32 background, UINTN screenWidth, BltImage& image,
                          UINTN& textWidth) {
  RETURN_IF_ERROR(image.Allocate(static_cast<UINT32>(std::min<UINTN>(screenWidth, UINT16_MAX)), kCellHeight));
  EFI_FONT_DISPLAY_INFO font{};
  font.ForegroundColor = std::bit_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(foreground);
  font.BackgroundColor = std::bit_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>(background);
  font.FontInfoMask = EFI_FONT_INFO_SYS_FONT | EFI_FONT_INFO_SYS_SIZE | EFI_FONT_INFO_SYS_STYLE;
  EFI_IMAGE_OUTPUT row{static_cast<UINT16>(image.Width), static_cast<UINT16>(image.Height), image.Pixels.data()};
  EFI_IMAGE_OUTPUT* output = &row;
  EFI_HII_ROW_INFO* rows = nullptr;
  UINTN rowCount = 0;
  RETURN_IF_ERROR(
      gHiiFont->StringToImage(gHiiFont, EFI_HII_OUT_FLAG_WRAP, text, &font, &output, 0, 0, &rows, &rowCount, nullptr));
  const PoolArray<EFI_HII_ROW_INFO> ownedRows(rows, rowCount);
  textWidth = ownedRows.empty() ? image.Width : std::min<UINTN>(ownedRows[0].LineWidth, image.Width);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DrawGraphicsString(const CHAR16* text, UINTN x, UINTN y, UINT32 alignment, UINT32 foreground,
                                     UINT32 background) {
  if (!gSystemTable->ConOut) return EFI_NOT_READY;
  GopLocate();
  const auto screen = GopGetResolution();
  if (EFI_ERROR(HiiLocateProtocols()) || !screen || !gQuietBoot) return EFI_UNSUPPORTED;
  if (TextOrEmpty(text).empty()) return EFI_SUCCESS;
  BltImage image;
  UINTN width = 0;
  RETURN_IF_ERROR(HiiStringToBlt(text, foreground, background, screen->Width, image, width));
  const UINTN height = std::min<UINTN>(image.Height, kCellHeight);
  PostBlitAligned(image.Pixels.data(), static_cast<IMAGE_ALIGN>(alignment), width, height, x, y, image.Width);
  return EFI_SUCCESS;
}

// The text POST screen has a picture, which the text screen alone could not put back.
EFI_STATUS MessageBoxOverPost(const CHAR16* title, const CHAR16* message, MessageBoxType type, UINT8* result) {
  const ScreenCapture behind = gBootPhase == BootPhase::TextPost ? GopReadScreen() : ScreenCapture{};
  const PoolPtr<SCREEN_BUFFER> text = behind.Pixels ? ScreenSave() : nullptr;
  const EFI_STATUS status = TuiMessageBox(title, message, type, result);
  GopWriteScreen(behind);
  if (text) *gScreenActive = *text;
  return status;
}

EFI_STATUS EFIAPI SwitchToTextPost() {
  if (!gPostMessagesEnabled || !gQuietBoot) return EFI_UNSUPPORTED;
  GopLocate();
  if (!gGraphicsOutput) return EFI_UNSUPPORTED;
  gQuietBoot = 0;
  PostRemoveLogo();
  ScreenMarkAllDirty();
  ScreenFlush();
  PostScreenRedraw();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetCursor(UINTN column, UINTN row) {
  if (column >= gScreenColumns || row >= gScreenRows) return EFI_UNSUPPORTED;
  gPostCursorColumn = column;
  gPostCursorRow = row;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetCursor(UINTN* column, UINTN* row) {
  if (!column || !row) return EFI_INVALID_PARAMETER;
  *column = std::min(gPostCursorColumn, gScreenColumns - 1);
  *row = std::min(gPostCursorRow, gScreenRows - 1);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI StartProgressBar(UINTN x, UINTN y, UINTN width, UINTN height, UINTN steps) {
  constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kGrey{0xC0, 0xC0, 0xC0, 0};
  if (const Override* other = PostUiOverrideConnect()) return other->StartProgressBar(x, y, width, height, steps);
  if (steps == 0) return EFI_INVALID_PARAMETER;
  const UINTN step = width / steps;
  gProgressBar = {.X = x,
                  .Y = y,
                  .Width = step * steps,
                  .Height = height,
                  .FrameColor = kGrey,
                  .FillColor = kGrey,
                  .Step = step,
                  .Active = true};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI AdvanceProgressBar() {
  if (const Override* other = PostUiOverrideConnect()) return other->AdvanceProgressBar();
  if (!gProgressBar.Active) return EFI_UNSUPPORTED;
  PostProgressAdvance();
  return EFI_SUCCESS;
}

UINT32 EFIAPI GetBootPhase() {
  const Override* other = gPostFlowFlags.OverrideOwnsBootPhase == 1 ? PostUiOverrideConnect() : nullptr;
  return other ? other->GetBootPhase() : static_cast<UINT32>(gBootPhase);
}

EFI_STATUS EFIAPI SetDefaultAttribute(UINT8 attribute) {
  gPostTextAttribute = attribute;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetDefaultAttribute(UINT8* attribute) {
  if (!attribute) return EFI_INVALID_PARAMETER;
  *attribute = gPostTextAttribute;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ShowMenu(EFI_HII_HANDLE packageList, UINT16 titleId, UINT16 helpId, POST_MENU_ITEM* items,
                           UINT16 count, UINT16* selection) {
  if (gBootPhase < BootPhase::Waiting) return EFI_NOT_READY;
  return ShowBox<&Override::ShowMenu, TuiOptionListBox>(packageList, titleId, helpId, items, count, selection);
}

}  // namespace

POST_UI_PROTOCOL gPostUi{
    .RunBootFlow = RunBootFlow,
    .PrintMessage = PrintMessage,
    .PrintMessageWithAttribute = PrintMessageWithAttribute,
    .DrawGraphicsString = DrawGraphicsString,
    .ShowMessageBox = ShowBox<&Override::ShowMessageBox, MessageBoxOverPost>,
    .SwitchToTextPost = SwitchToTextPost,
    .SetCursor = SetCursor,
    .GetCursor = GetCursor,
    .StartProgressBar = StartProgressBar,
    .AdvanceProgressBar = AdvanceProgressBar,
    .GetBootPhase = GetBootPhase,
    .ShowInfoBox = ShowBox<&Override::ShowInfoBox, TuiInfoBox>,
    .SetDefaultAttribute = SetDefaultAttribute,
    .ShowMenu = ShowMenu,
    .ShowMessageBoxWithKeys = ShowBox<&Override::ShowMessageBoxWithKeys, TuiMessageBoxEx>,
    .ShowProgressBox = ShowBox<&Override::ShowProgressBox, TuiProgressBox>,
    .GetDefaultAttribute = GetDefaultAttribute,
    .ShowTextEntryBox = ShowBox<&Override::ShowTextEntryBox, TuiTextEntryBox>,
};
