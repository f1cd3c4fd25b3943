#pragma once

#include "gui/toolkit/widgets/drop_down_list.h"
#include "gui/toolkit/widgets/option_markup.h"
#include "gui/toolkit/widgets/text_button.h"
#include "gui/toolkit/widgets/ui_settled.h"

// The field of a one-of question: the selected option, and a list that opens under it. Its value is the selected
// index, and it reports the chosen one with WIDGET_EVENT_ACTIVATE.
class CComboBoxWidget final : public CTextItem {
 public:
  explicit CComboBoxWidget(CView* parent);
  ~CComboBoxWidget() override;

  void OpenList();
  void CloseList();
  bool IsOpen() const { return mOpen; }
  CDropDownListWidget& GetList() const { return mList; }

  void ApplyAttributes(const AttributeList& list) override;
  void SetValueFormat(VALUE_FORMAT format) override;
  void SetItemKind(ITEM_KIND kind) override;
  void SetQuestionData(QuestionData data) override { mList.SetQuestionData(std::move(data)); }
  void SetBoundValue(WidgetValue value) override;
  void SetState(ITEM_STATE state) override;
  void RefreshVisualState() override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnKeyCode(KEY_CODE) override {}
  void OnClick(const PointerEvent& event) override;
  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnFocusOut() override;

 private:
  void PlaceParts();
  void PlaceOpenList();
  void OnButtonClicked();
  void OnListEvent(WidgetEvent& event);
  void TakeColors(const ColoredOption& option);
  void ShowDecoration();
  VisualState GetLook() const;

  CTextButtonWidget& mButton;
  CDropDownListWidget& mList;
  std::optional<gfx::Color> mStatusInk;  // while a status stands in place of the value
  bool mOpen = false;
  bool mOpenUpward = true;
};
