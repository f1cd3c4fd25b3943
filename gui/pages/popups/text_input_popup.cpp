#include "gui/pages/popups/text_input_popup.h"

#include <algorithm>

#include "base/text.h"
#include "engine/boot/setup_access.h"
#include "engine/core/hii_strings.h"
#include "gui/pages/model/field_items.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/popups/popup_skin.h"
#include "gui/toolkit/screen_root.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

constexpr auto kTitle = Style(kPopupTitle, At(222, 245), Width(512));
constexpr auto kPrompt = Style(kBodyText, At(222, 279), Width(512));
constexpr auto kField = Style(kEntryField, At(222, 475), Size(522, 30));
constexpr auto kOk = Style(kPopupButton, At(474, 526));
constexpr auto kCancel = Style(kPopupButton, At(614, 526));

void TextInputOnOk(PAGE_ITEM_NODE& button) {
  PageNodeFindByKey(button.Parent, kField)->Widget()->OnAction(TUI_ACT_SELECT);
}

}  // namespace

bool TextInputPopupShow(std::u16string_view title, std::u16string_view prompt, std::u16string& text, UINT16 maxLength) {
  bool accepted = false;
  const auto accept = [&accepted] {
    accepted = true;
    PageEndModal();
  };
  PAGE_ITEM_NODE* popup = nullptr;
  PageTreeBuild(popup, BandPopup(350, {
                                          Label(kTitle, std::u16string(title)),
                                          Label(kPrompt, std::u16string(prompt)),
                                          TextField(kField, text, maxLength).OnActivate(accept),
                                          Button(kOk, kStrOk, TextInputOnOk),
                                          Button(kCancel, kStrCancel, PageEndModal),
                                      }));
  PageRunModal(*popup);
  PageTreeFree(popup);
  return accepted;
}

void EFIAPI SetupAccessShowTextInput(EFI_HII_HANDLE packageList, UINT16 titleId, UINT16 promptId, CHAR16* buffer,
                                     UINTN capacity) {
  if (!GetScreenRoot() || !buffer || capacity == 0) return;
  const std::u16string title = packageList ? GetHiiString(packageList, titleId) : GetHiiString(kStrEditBox);
  const std::u16string prompt = packageList ? GetHiiString(packageList, promptId) : GetHiiString(kStrPleaseInput);
  // The terminator must fit as well.
  const std::span field(buffer, std::min<UINTN>(capacity, 0xFFFF));
  std::u16string text = WideTextIn(ElementBytes(field));
  if (TextInputPopupShow(title, prompt, text, field.size() - 1)) StoreWideText(field, text);
}
