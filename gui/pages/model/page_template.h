// How a page says what it is made of:
//
//   PageTreeBuild(gRoot, Popup(kFrame, {
//       Image(kBand),
//       Label(kTitle, kStrLastModified),
//       Label(kClock, [] { return TimeText(); }).When(hasClock),
//       Button(kCancel, kStrCancel, PageShowCurrent),
//   }));
//
// An item asks its functions again whenever it is refreshed, so a text that changes needs no string id.
#pragma once

#include <string>

#include "gui/pages/model/page_item.h"

struct PAGE_TEMPLATE_ROW : PAGE_ITEM_DESCRIPTOR {
  using Self = PAGE_TEMPLATE_ROW&&;

  // Reactions to one event run in the order in which they were added.
  Self On(WIDGET_EVENT_CODE code, ItemHandler handler) &&;
  Self OnActivate(ItemHandler handler) && { return std::move(*this).On(WIDGET_EVENT_ACTIVATE, std::move(handler)); }
  Self OnCancel(ItemHandler handler) && { return std::move(*this).On(WIDGET_EVENT_CANCEL, std::move(handler)); }
  Self OnKey(ItemHandler handler) && { return std::move(*this).On(WIDGET_EVENT_KEY, std::move(handler)); }
  // Only while its tree is the shown one. A root's timer runs once a second.
  Self OnTimer(ItemHandler handler) && { return std::move(*this).On(WIDGET_EVENT_TIMER, std::move(handler)); }
  Self OnHover(ItemHandler enter, ItemHandler leave) &&;

  Self Showing(VALUE_FORMAT format, std::function<WidgetValue()> value) &&;
  Self Asking(ITEM_KIND kind, std::function<QuestionData()> data) &&;
  Self InState(std::function<ITEM_STATE()> state) &&;
  Self With(WIDGET_ATTRIBUTE attribute) &&;
  Self As(PAGE_ITEM_CLASS itemClass) &&;
  Self For(SETUP_CONTROL_RECORD& control) &&;
  Self For(SETUP_PAGE_RECORD& page) &&;
  Self HidingOverlay() &&;
  // Leaves the item and its children out of the tree unless the condition holds.
  Self When(bool condition) &&;

  std::vector<PAGE_TEMPLATE_ROW> Children;
  bool Present = true;
};

// One of the driver's strings, a fixed text, or a function that gives the text.
struct Caption : std::function<std::u16string()> {
  Caption(UINT16 stringId);
  Caption(std::u16string text);
  Caption(const CHAR16* text) : Caption(std::u16string(text)) {}

  template <typename Function>
  requires(std::is_invocable_r_v<std::u16string, Function> && !std::is_same_v<Function, Caption>) Caption(Function text)
      : function(std::move(text)) {}
};

namespace item {

using Item = PAGE_TEMPLATE_ROW;
using Items = std::vector<Item>;
using Texts = std::vector<std::u16string>;

Item Widget(WIDGET_TYPE type, StyleKey style, Items children = {});

// Roots.
Item Screen(StyleKey style, Items children = {});
Item Popup(StyleKey style, Items children = {});

// Containers: children at places of their own; side by side, line after line; in a list down; in a list across.
Item Group(StyleKey style, Items children = {});
Item Row(StyleKey style, Items children = {});
Item Column(StyleKey style, Items children = {});
Item Bar(StyleKey style, Items children = {});

Item Image(StyleKey style);
Item Separator(StyleKey style);
Item Label(StyleKey style, Caption text);
Item Button(StyleKey style, Caption text, ItemHandler onActivate);
// Shows only the pictures of its style.
Item Button(StyleKey style, ItemHandler onActivate);
// Any other widget that shows a text.
Item Captioned(WIDGET_TYPE type, StyleKey style, Caption text);

// An open list. Esc dismisses its pop-up, unless it is given an OnCancel.
Item List(StyleKey style, std::function<Texts()> rows, std::function<void(UINTN row)> onChoice = nullptr,
          std::function<UINTN()> selected = nullptr);
Item Progress(StyleKey style, std::function<UINTN()> percent);

}  // namespace item
