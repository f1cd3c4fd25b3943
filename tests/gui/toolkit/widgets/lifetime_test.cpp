#include "gui/toolkit/widgets/clock_widget.h"
#include "gui/toolkit/widgets/combo_box.h"
#include "gui/toolkit/widgets/cross_fade_image.h"
#include "gui/toolkit/widgets/date_time_fields.h"
#include "gui/toolkit/widgets/edit_box.h"
#include "gui/toolkit/widgets/fan_curve_chart.h"
#include "gui/toolkit/widgets/item_row.h"
#include "gui/toolkit/widgets/page_container.h"
#include "gui/toolkit/widgets/switch.h"
#include "gui/toolkit/widgets/text_button_with_icon.h"
#include "gui/toolkit/widgets/tree_node.h"
#include "gui/toolkit/widgets/vertical_list.h"
#include "tests/gui/toolkit/widgets/widget_bench.h"

namespace {

template <typename Widget>
class Lifetime : public WidgetBench {};

using Reporting =
    testing::Types<CLabelWidget, CTextButtonWidget, CTextButtonWithIconWidget, CSwitchWidget, CComboBoxWidget,
                   CDropDownListWidget, CDropDownOptionWidget, CEditBoxWidget, CImageButtonWidget,
                   CCrossFadeImageWidget, CTreeNodeContainer, CClockWidget, CDateWidget, CFanCurveChartWidget>;
TYPED_TEST_SUITE(Lifetime, Reporting);

// The owner frees the whole page at the first event of the widget or its containers, then at the second, and so on.
TYPED_TEST(Lifetime, AWidgetSurvivesAnOwnerThatFreesItsPage) {
  for (int fatalEvent = 1;; ++fatalEvent) {
    CItemBase& page = this->template Add<CPageContainer>(this->Root(), {ATTR_WIDTH(500), ATTR_HEIGHT(300)});
    CItemBase& list = this->template Add<CVerticalListContainer>(page.GetView(), {ATTR_WIDTH(500), ATTR_HEIGHT(300)});
    CItemBase& row = this->template Add<CItemRowContainer>(list.GetContentChild(), {ATTR_WIDTH(500), ATTR_HEIGHT(99)});
    CItemBase& widget = this->template AddOwned<TypeParam>(
        row.GetContentChild(),
        {ATTR_WIDTH(200), ATTR_HEIGHT(30), ATTR_REPORT_HOVER(true), ATTR_EDIT_COMMIT_ON_CHANGE(true)});
    this->AddButton(row, u"Next");
    this->Own(page);
    this->Own(row);
    constexpr bool isEntry = std::is_same_v<TypeParam, CEditBoxWidget>;
    widget.SetQuestionData(isEntry ? QuestionData(NumberRange{0, 99, 1}) : OptionTexts{{u"One", u"Two"}});
    widget.SetValueFormat(isEntry ? VALUE_FORMAT_U8 : VALUE_FORMAT_OPTION_STRING);
    widget.SetBoundValue(WidgetValue::FromNumber(0));

    const WeakView top = page.GetView();
    int events = 0;
    this->OnEvent = [&](WidgetEvent&) {
      if (++events == fatalEvent) top->RemoveFromParent();
    };
    this->Focus(widget);
    this->Press(Key::Enter, Key::Enter, Key(u'+'), Key(u'5'), Key::Delete);
    this->Click(50, 10);
    this->Click(50, 45);
    this->Click(250, 10);
    this->MovePointer(900, 700);
    this->Settle();
    this->OnEvent = nullptr;
    if (events < fatalEvent) return;
    ASSERT_FALSE(top);
    ASSERT_TRUE(gUiSettled);
  }
}

}  // namespace
