#pragma once

#include <gmock/gmock.h>

#include "gui/toolkit/item_base.h"
#include "tests/support/toolkit_screen.h"

using testing::ElementsAre;
using testing::IsEmpty;

// What an owner heard.
struct Heard {
  Heard(UINT32 code, WidgetValue data = {}) : Code(code), Data(std::move(data)) {}
  Heard(UINT32 code, UINT64 number) : Heard(code, WidgetValue::FromNumber(number)) {}
  Heard(UINT32 code, std::u16string_view text) : Heard(code, WidgetValue::FromText(text)) {}
  bool operator==(const Heard&) const = default;

  UINT32 Code;
  WidgetValue Data;
};

void PrintTo(const Heard& heard, std::ostream* out);

// Builds widgets as the pages do, and is their owner. Every picture is a plain square whose colour is its id.
class WidgetBench : public ToolkitTest {
 protected:
  WidgetBench();

  // Without an owner. It has no focus entry unless it is clickable.
  template <typename Widget>
  Widget& Add(CView* parent, const AttributeList& skin = {}) {
    auto& widget = Create<Widget>(parent);
    widget.ApplyAttributes(skin);
    SetState(widget, ITEM_STATE_NORMAL);
    return widget;
  }

  // Clickable, and with the bench as its owner.
  template <typename Widget>
  Widget& AddOwned(CView* parent, const AttributeList& skin = {}) {
    auto& widget = Add<Widget>(parent, skin);
    Own(widget);
    widget.SetClickable(true);
    widget.RegisterFocus();
    return widget;
  }

  // A button of 100 x 25, without an owner.
  CItemBase& AddButton(CItemBase& parent, std::u16string_view name, AttributeList skin = {});
  void Own(CItemBase& widget);
  static void SetState(CItemBase& widget, ITEM_STATE state);
  static void SetText(CItemBase& widget, std::u16string_view text);
  static void Focus(const CItemBase& widget) { DesktopSetFocus(widget.GetView()); }

  // The text of the widget that has the focus.
  static std::u16string Focused();
  // That text after each of the keys, joined by spaces.
  std::u16string FocusAfter(std::initializer_list<Key> keys);
  // Since the last call.
  std::vector<Heard> Events() { return std::exchange(mHeard, {}); }
  // The id of the picture at that point of the widget.
  UINT32 PictureAt(const CItemBase& widget, INT32 x = 5, INT32 y = 5);

  // Runs inside the owner's callback.
  std::function<void(WidgetEvent&)> OnEvent;

 private:
  std::vector<Heard> mHeard;
};
