#include "gui/pages/popups/list_popup.h"

#include <algorithm>

#include "engine/core/hii_strings.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/popups/message_box.h"
#include "gui/pages/popups/popup_skin.h"
#include "gui/toolkit/widgets/page_container.h"

namespace {

using namespace item;
using namespace skin;

constexpr auto kColumn = Style(At(256, kBandTop + 16), Size(512, 470), Gaps(0, 6));
constexpr auto kTitle = Style(kPopupTitle, Width(512));
constexpr auto kHelp = Style(kBodyText, Ink(theme::kTextSoft), Width(512));
constexpr auto kBody = Style(Size(512, 360), ATTR_FOCUS_WRAP_MODE(FOCUS_WRAP_TAB));
constexpr auto kList = Style(kPopupList, At(0, 0), Size(512, 300));
constexpr auto kOk = Style(kPopupButton, At(242, 315));
constexpr auto kCancel = Style(kPopupButton, At(382, 315));

// The indices of the items that are shown, of which there are at most 0xFFFF.
std::vector<UINT16> ListedItems(std::span<POST_MENU_ITEM> items) {
  std::vector<UINT16> listed;
  for (size_t i = 0; i < items.size(); ++i) {
    POST_MENU_ITEM_KIND& kind = items[i].Kind;
    if (kind == POST_MENU_ITEM_KIND::Hidden || kind == POST_MENU_ITEM_KIND::HiddenAbortKey) continue;
    if (items[i].Text == POST_MENU_ITEM::kHiddenText) {
      kind = POST_MENU_ITEM_KIND::Hidden;
    } else {
      listed.push_back(static_cast<UINT16>(i));
    }
  }
  return listed;
}

EFI_STATUS ListPopupRun(std::u16string title, std::u16string help, const Texts& rows, UINTN& chosen) {
  EFI_STATUS status = EFI_UNSUPPORTED;
  const auto choose = [&](UINTN row) {
    chosen = row;
    status = EFI_SUCCESS;
    PageEndModal();
  };
  const auto abort = [&] {
    status = EFI_ABORTED;
    PageEndModal();
  };
  const Item body = Group(kBody, {
                                     List(
                                         kList, [&rows] { return rows; }, choose),
                                     Button(kOk, kStrOk, PageEndModal),
                                     Button(kCancel, kStrCancel, PageEndModal),
                                 });
  const Item column =
      Row(kColumn, {Label(kTitle, std::move(title)), Label(kHelp, std::move(help)), Separator(kPopupRule), body});

  PAGE_ITEM_NODE* popup = nullptr;
  PageRunModal(PageTreeBuild(popup, BandPopup(508, {column}).OnCancel(abort).HidingOverlay()));
  PageTreeFree(popup);
  return status;
}

}  // namespace

EFI_STATUS EFIAPI ListPopupShow(EFI_HII_HANDLE packageList, UINT16 titleId, UINT16 helpId, POST_MENU_ITEM* items,
                                UINT16 count, UINT16* selection) {
  if (!items || !selection) return EFI_INVALID_PARAMETER;
  *selection = 0;
  const std::vector<UINT16> listed = ListedItems({items, count});
  if (listed.empty()) {
    MsgBoxConfirm({kStrError, kStrNoValidFile});
    return EFI_UNSUPPORTED;
  }

  const auto text = [packageList](UINT16 id) {
    return id == kNoString ? u"" : GetHiiString(packageList ? packageList : gSetupHiiHandle, id);
  };
  Texts rows;
  for (const UINT16 index : listed) rows.push_back(text(items[index].Text));
  UINTN row = 0;
  RETURN_IF_ERROR(ListPopupRun(text(titleId), text(helpId), rows, row));
  *selection = listed[row];
  return EFI_SUCCESS;
}
