#pragma once

#include "gui/toolkit/widgets/click_forwarder.h"
#include "gui/toolkit/widgets/label.h"

// One option, as wide as its parent. On its own it takes the focus and reports WIDGET_EVENT_ACTIVATE.
class CDropDownOptionWidget final : public CLabelWidget {
 public:
  struct Skin {
    PerState<gfx::Color> TextColors;
    PerState<gfx::Color> BackgroundColors;
    std::optional<EFI_GUID> FontName;
    INT32 FontSize;
  };

  explicit CDropDownOptionWidget(CView* parent);

  // These three are for the list that the row is part of.
  void SetForwarder(CClickForwarder forwarder) { mForwarder = std::move(forwarder); }
  void ShowOption(std::u16string_view option, const Skin& skin);
  // Looks focused, while the focus stays with the list.
  void SetMarked(bool marked);

  void ApplyAttributes(const AttributeList& list) override;
  void Activate() override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnClick(const PointerEvent&) override { Activate(); }

 private:
  CClickForwarder mForwarder;
};
