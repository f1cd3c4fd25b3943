// The pop-ups that boot an entry or order the boot options.
#include "engine/boot/boot_menu.h"
#include "engine/core/options/boot_options.h"
#include "gui/pages/board/start_page.h"
#include "gui/pages/easy/boot_panel.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/launch.h"
#include "gui/pages/model/boot_order_edit.h"
#include "gui/pages/model/field_items.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/popups/message_box.h"
#include "gui/pages/popups/popup_skin.h"
#include "resources/images.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

// The other positions are offsets from this, so the whole pop-up moves with it.
constexpr INT32 kTop = 169;
constexpr INT32 kHeight = 430;

constexpr auto kTitle = Style(kPopupTitle, At(256, kTop + 18), Width(512));
constexpr auto kRule = Style(kPopupRule, At(256, kTop + 46));
constexpr auto kListPlace = Style(At(256, kTop + 64), Size(512, 294));
constexpr auto kButtonPlace = At(638, kTop + 376);

constexpr auto kConfirm = Style(kPopupButton, kButtonPlace, BoxFill(theme::kClear, theme::kPanel),
                                Picture(kImageConfirm), ATTR_FOCUS_IMAGE_ID(kImageConfirmLit),
                                ATTR_HOVER_IMAGE_ID(kImageConfirmLit), ATTR_HOVER_FOCUS_IMAGE_ID(kImageConfirmLit));
constexpr auto kEntry = Style(kBodyText, Size(512, 44), kMiddle, ATTR_TEXT_X(16), FocusInk(theme::kText),
                              HoverInk(theme::kAccent), BoxFill(theme::kField, theme::kPanel),
                              Border(theme::kOutline, theme::kAccent, theme::kTextMuted, theme::kOutline));
constexpr auto kEntries = Style(kListPlace, Size(528, 294), ATTR_LAYOUT_VALUE_6(6));

constexpr auto kOrderHeading = Style(kBodyText, Ink(theme::kTextSoft), At(256, kTop + 62), Width(512));
// Starts 24 lower than the other lists to make room for the heading, and is 24 shorter, so both
// end at kTop + 358, above the button at kTop + 376.
constexpr auto kOrder = Style(kEntries, At(256, kTop + 88), ATTR_HEIGHT(270), ATTR_ORIENTATION(0));
// The icon covers x 2 to 50, so the text starts clear of it at 56.
constexpr auto kOrderEntry = Style(kEntry, ATTR_TEXT_X(56));
constexpr auto kMediumIcon = Style(At(2, -2), Size(48, 48));

constexpr auto kF8List = Style(kPopupList, kListPlace);
constexpr auto kF8Cancel = Style(kPopupButton, kButtonPlace);

PAGE_ITEM_NODE* gF8BootMenuRoot;

Item BootPopup(UINT16 title, Items contents) {
  contents.insert(contents.begin(), {Label(kTitle, title), Separator(kRule)});
  return BandPopup(kHeight, std::move(contents), kTop);
}

// Its button and Esc ask the same question, whose Cancel comes back to the pop-up.
Item StartPopup(UINT16 title, const ItemHandler& onOk, PAGE_ITEM_NODE*& popup, Items contents) {
  // The pop-up's pointer is captured by reference because this runs before PageTreeBuild is given
  // the root. The value is read only when Cancel is chosen, and by then it is the built page.
  const auto confirm = [onOk, &popup] { MsgBoxConfirm(MSG_SAVE_AND_EXIT, onOk, [&popup] { PageShow(popup); }); };
  contents.push_back(Button(kConfirm, confirm));
  return BootPopup(title, std::move(contents)).OnCancel(confirm);
}

void SaveBootPriority() {
  // Only a save that succeeds leads on to the start page.
  if (SetupStoreSucceeded(BootOrderEditSave())) PageMakeCurrent(gStartPageRoot);
}

Item OrderEntry(const BOOT_OPTION_RECORD& option) {
  Item entry = Captioned(WIDGET_TYPE_TEXT_BUTTON, kOrderEntry, BootOptionGetName(option));
  entry.Children = {Image(kMediumIcon).With(Picture(BootOptionIcon(option).Lit))};
  return entry;
}

// Hidden options have no name, and no place in a menu.
std::vector<BOOT_MENU_ENTRY> NamedEntries() {
  // Each name keeps its own menu index, since skipping an entry shifts the positions. If entry 1
  // of three has no name, the result holds indexes 0 and 2.
  std::vector<BOOT_MENU_ENTRY> entries;
  for (UINT16 index = 0; index < BootMenuCountEntries(); ++index) {
    if (auto name = BootMenuGetEntryName(index)) entries.push_back({std::move(name), index});
  }
  return entries;
}

void BootMenuPopupFill() {
  Items buttons;
  for (const BOOT_MENU_ENTRY& entry : NamedEntries()) {
    buttons.push_back(Button(kEntry, *entry.Name, [index = entry.Index] { PageLaunchBootEntry(index); }));
  }
  // Confirming here just returns to the start page; unlike the boot order pop-up, this one has
  // nothing of its own to save.
  PageTreeBuild(gBootMenuPopupRoot, StartPopup(kStrBbsMenu, [] { PageShow(gStartPageRoot); }, gBootMenuPopupRoot,
                                               {Column(kEntries, buttons)}));
}

}  // namespace

void BootPriorityPopupBuild() {
  Items entries;
  // The rows are made in the order that BootOrderListed gives, which is also the order the list
  // reads. Each listed number must have a boot option, as the result of the search is dereferenced
  // unchecked.
  for (const UINT16 number : BootOrderListed()) entries.push_back(OrderEntry(*BootOptionFind(number)));
  const Items contents = {Label(kOrderHeading, kStrBootOrder),
                          OrderList(kOrder, BootOrderListed, BootOrderEditSet, std::move(entries))};
  PageTreeBuild(gBootPriorityPopupRoot, StartPopup(kStrBoot, SaveBootPriority, gBootPriorityPopupRoot, contents));
}

void BootMenuPopupBuild() {
  Ignore(BootMenuPrepare());  // the entries don't need the cache that it failed to load
  BootMenuPopupFill();
}

// Rebuilds the pop-up at each call, so its rows follow the boot order as it is listed now.
void StartShowBootPriority() {
  BootPriorityPopupBuild();
  PageShow(gBootPriorityPopupRoot);
}

// Refills the pop-up from the current entries without calling BootMenuPrepare again, which
// BootMenuPopupBuild does.
void StartShowBootMenu() {
  BootMenuPopupFill();
  PageShow(gBootMenuPopupRoot);
}

// Builds a plain list of the entries that remain after their state is set, and boots the chosen
// one. With none left it shows a message and leaves the pop-up unbuilt.
void BootMenuPopupShow() {
  std::vector<BOOT_MENU_ENTRY> entries = NamedEntries();
  // This does two things: it sets the state of every named entry, and drops those for which the
  // call returns a nonzero value.
  std::erase_if(entries, [](const BOOT_MENU_ENTRY& entry) { return BootMenuSetEntryState(entry.Index); });
  if (entries.empty()) {
    MsgBoxShow({kStrBootMenu, kStrNoBootableDevice});
    return;
  }

  Texts names;
  for (const BOOT_MENU_ENTRY& entry : entries) names.push_back(*entry.Name);
  // Both functions keep copies, because they are used after this one returns. The copies come from
  // the same filtered list, so a row number fits both: with indexes 0 and 3 left, row 1 boots
  // entry 3.
  const auto rows = [names] { return names; };
  const auto boot = [entries](UINTN row) { PageLaunchBootEntry(entries[row].Index); };
  PageTreeBuild(gF8BootMenuRoot,
                BootPopup(kStrBootMenu, {List(kF8List, rows, boot), Button(kF8Cancel, kStrCancel, PageShowCurrent)}));
  PageShow(gF8BootMenuRoot);
}
