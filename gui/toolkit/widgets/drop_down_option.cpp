/*
 * Shows one option as a label row and turns a click or the select action into an activation.
 * ShowOption takes colours and font from the caller's skin, lets a colour prefix in the text
 * override some of them, and then has RefreshVisualState apply the result.
 */
#include "gui/toolkit/widgets/drop_down_option.h"

#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/widgets/option_markup.h"

namespace {

constexpr INT32 kTextInset = 10;

}  // namespace

CDropDownOptionWidget::CDropDownOptionWidget(CView* parent) : CLabelWidget(parent) {
  GetView()->SetWidth(parent->GetWidth());
  SetClickable(true);
  mText.RightInset = kTextInset;
  mTextColors.Normal = gfx::kWhite;
  TextView().SetForegroundColor(gfx::kWhite);
}

void CDropDownOptionWidget::ApplyAttributes(const AttributeList& list) {
  CLabelWidget::ApplyAttributes(list);
  TextView().SetAutoHeight(true);
  TextView().SetWidth(GetView()->GetParent()->GetWidth());
}

void CDropDownOptionWidget::ShowOption(std::u16string_view option, const Skin& skin) {
  mTextColors = skin.TextColors;
  mBackgroundColors = skin.BackgroundColors;
  mFontName = skin.FontName;
  mFontSize = skin.FontSize;
  // A prefix replaces only the colours of the normal state; the other states keep the skin's.
  if (const auto colored = ParseColorPrefix(option)) {
    option = colored->Text;
    mTextColors.Normal = colored->Ink;
    mBackgroundColors.Normal = colored->Background;
  }

  const INT32 width = GetView()->GetParent()->GetWidth();
  GetView()->SetWidth(width);
  TextView().SetX(kTextInset);
  TextView().SetWidth(width - kTextInset);
  mText.VAlign = TEXT_ALIGN_MIDDLE;
  ApplyFont(mText);
  SetValueFormat(VALUE_FORMAT_STRING);
  SetBoundValue(WidgetValue::FromText(option));
  RefreshVisualState();
}

void CDropDownOptionWidget::SetMarked(bool marked) {
  mFocused = marked;
  RefreshVisualState();
}

void CDropDownOptionWidget::Activate() {
  // With a forwarder, the list is told directly and no event is reported.
  if (mForwarder) return mForwarder();
  ReportEvent(WIDGET_EVENT_ACTIVATE);
}

bool CDropDownOptionWidget::OnAction(TUI_ACTION_CODE action) {
  // Select is consumed here. The next-field action is refused without asking the label; the label
  // decides on the rest.
  if (action != TUI_ACT_SELECT) return action != TUI_ACT_NEXT_FIELD && CLabelWidget::OnAction(action);
  Activate();
  return true;
}
