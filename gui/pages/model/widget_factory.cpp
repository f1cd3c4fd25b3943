#include "gui/pages/model/page_events.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/animated_icon.h"
#include "gui/toolkit/widgets/clock_widget.h"
#include "gui/toolkit/widgets/combo_box.h"
#include "gui/toolkit/widgets/cross_fade_image.h"
#include "gui/toolkit/widgets/curve_graph.h"
#include "gui/toolkit/widgets/date_time_fields.h"
#include "gui/toolkit/widgets/drawer.h"
#include "gui/toolkit/widgets/drop_down_list.h"
#include "gui/toolkit/widgets/edit_box.h"
#include "gui/toolkit/widgets/fan_curve_chart.h"
#include "gui/toolkit/widgets/flow_grid.h"
#include "gui/toolkit/widgets/horizontal_list.h"
#include "gui/toolkit/widgets/image.h"
#include "gui/toolkit/widgets/item_row.h"
#include "gui/toolkit/widgets/label.h"
#include "gui/toolkit/widgets/note_editor.h"
#include "gui/toolkit/widgets/page_container.h"
#include "gui/toolkit/widgets/progress_bar.h"
#include "gui/toolkit/widgets/reorder_list.h"
#include "gui/toolkit/widgets/scale.h"
#include "gui/toolkit/widgets/separator.h"
#include "gui/toolkit/widgets/switch.h"
#include "gui/toolkit/widgets/text_button.h"
#include "gui/toolkit/widgets/text_button_with_icon.h"
#include "gui/toolkit/widgets/tree_node.h"
#include "gui/toolkit/widgets/vertical_list.h"

namespace {

template <typename Widget>
CView* Make(CView& parent) {
  return Create<Widget>(&parent).GetView();
}

CView* MakeBareView(CView& parent) {
  CView& view = Create<CView>(&parent);
  view.SetSize(gScreenWidth, gScreenHeight);
  return &view;
}

}  // namespace

CView* PageNodeCreateWidget(WIDGET_TYPE type, CView& parent) {
  switch (type) {
    case WIDGET_TYPE_LABEL: return Make<CLabelWidget>(parent);
    case WIDGET_TYPE_TEXT_BUTTON: return Make<CTextButtonWidget>(parent);
    case WIDGET_TYPE_SWITCH: return Make<CSwitchWidget>(parent);
    case WIDGET_TYPE_DROP_DOWN_LIST: return Make<CDropDownListWidget>(parent);
    case WIDGET_TYPE_IMAGE: return Make<CImageWidget>(parent);
    case WIDGET_TYPE_EDIT_BOX: return Make<CEditBoxWidget>(parent);
    case WIDGET_TYPE_VIEW: return MakeBareView(parent);
    case WIDGET_TYPE_COMBO_BOX: return Make<CComboBoxWidget>(parent);
    case WIDGET_TYPE_SCALE: return Make<CScaleWidget>(parent);
    case WIDGET_TYPE_PROGRESS_BAR: return Make<CProgressBarWidget>(parent);
    case WIDGET_TYPE_DROP_DOWN_OPTION: return Make<CDropDownOptionWidget>(parent);
    case WIDGET_TYPE_CAPTIONED_IMAGE: return Make<CCaptionedImageWidget>(parent);
    case WIDGET_TYPE_SEPARATOR: return Make<CSeparatorWidget>(parent);
    case WIDGET_TYPE_ANIMATED_ICON: return Make<CAnimatedIconWidget>(parent);
    case WIDGET_TYPE_CROSS_FADE_IMAGE: return Make<CCrossFadeImageWidget>(parent);
    case WIDGET_TYPE_IMAGE_BUTTON: return Make<CImageButtonWidget>(parent);
    case WIDGET_TYPE_TEXT_BUTTON_WITH_ICON: return Make<CTextButtonWithIconWidget>(parent);
    case WIDGET_TYPE_PAGE_CONTAINER: return Make<CPageContainer>(parent);
    case WIDGET_TYPE_VERTICAL_LIST: return Make<CVerticalListContainer>(parent);
    case WIDGET_TYPE_HORIZONTAL_LIST: return Make<CHorizontalListContainer>(parent);
    case WIDGET_TYPE_ITEM_ROW: return Make<CItemRowContainer>(parent);
    case WIDGET_TYPE_TREE_NODE: return Make<CTreeNodeContainer>(parent);
    case WIDGET_TYPE_SLIDING_PAGE: return Make<CSlidingPageContainer>(parent);
    case WIDGET_TYPE_SETUP_PAGE_CONTAINER: return Make<CVelkSetupPageContainer>(parent);
    case WIDGET_TYPE_CLOCK: return Make<CClockWidget>(parent);
    case WIDGET_TYPE_CURVE_GRAPH: return Make<CCurveGraphWidget>(parent);
    case WIDGET_TYPE_FAN_CURVE_CHART: return Make<CFanCurveChartWidget>(parent);
    case WIDGET_TYPE_REORDER_LIST: return Make<CReorderListContainer>(parent);
    case WIDGET_TYPE_DATE: return Make<CDateWidget>(parent);
    case WIDGET_TYPE_TIME: return Make<CTimeWidget>(parent);
    case WIDGET_TYPE_NOTE_EDITOR: return Make<CNoteEditorWidget>(parent);
    case WIDGET_TYPE_FLOW_GRID: return Make<CFlowGridContainer>(parent);
    case WIDGET_TYPE_DRAWER: return Make<CDrawerContainer>(parent);
  }
  return nullptr;
}
