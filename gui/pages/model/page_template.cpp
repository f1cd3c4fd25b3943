#include "gui/pages/model/page_template.h"

#include "engine/core/hii_strings.h"

using Self = PAGE_TEMPLATE_ROW::Self;

Self PAGE_TEMPLATE_ROW::On(WIDGET_EVENT_CODE code, ItemHandler handler) && {
  Reactions.push_back({code, std::move(handler)});
  return std::move(*this);
}

Self PAGE_TEMPLATE_ROW::OnHover(ItemHandler enter, ItemHandler leave) && {
  return std::move(*this)
      .With(ATTR_REPORT_HOVER(true))
      .On(WIDGET_EVENT_POINTER_ENTER, std::move(enter))
      .On(WIDGET_EVENT_POINTER_LEAVE, std::move(leave));
}

Self PAGE_TEMPLATE_ROW::Showing(VALUE_FORMAT format, std::function<WidgetValue()> value) && {
  Format = format;
  GetValue = std::move(value);
  return std::move(*this);
}

Self PAGE_TEMPLATE_ROW::Asking(ITEM_KIND kind, std::function<QuestionData()> data) && {
  ItemKind = kind;
  GetQuestionData = std::move(data);
  return std::move(*this);
}

Self PAGE_TEMPLATE_ROW::InState(std::function<ITEM_STATE()> state) && {
  GetState = std::move(state);
  return std::move(*this);
}

Self PAGE_TEMPLATE_ROW::With(WIDGET_ATTRIBUTE attribute) && {
  ExtraAttributes.push_back(attribute);
  return std::move(*this);
}

Self PAGE_TEMPLATE_ROW::As(PAGE_ITEM_CLASS itemClass) && {
  Class = itemClass;
  return std::move(*this);
}

Self PAGE_TEMPLATE_ROW::For(SETUP_CONTROL_RECORD& control) && {
  Control = &control;
  return std::move(*this);
}

Self PAGE_TEMPLATE_ROW::For(SETUP_PAGE_RECORD& page) && {
  Page = &page;
  return std::move(*this);
}

Self PAGE_TEMPLATE_ROW::HidingOverlay() && {
  HidesOverlay = true;
  return std::move(*this);
}

Self PAGE_TEMPLATE_ROW::When(bool condition) && {
  Present = Present && condition;
  return std::move(*this);
}

Caption::Caption(UINT16 stringId) : function([stringId] { return GetHiiString(stringId); }) {}

Caption::Caption(std::u16string text) : function([text = std::move(text)] { return text; }) {}

namespace item {

Item Widget(WIDGET_TYPE type, StyleKey style, Items children) {
  Item item;
  item.WidgetType = type;
  item.Key = style;
  item.Children = std::move(children);
  return item;
}

Item Screen(StyleKey style, Items children) { return Group(style, std::move(children)).As(ITEM_CLASS_SCREEN); }

Item Popup(StyleKey style, Items children) {
  return Widget(WIDGET_TYPE_SLIDING_PAGE, style, std::move(children)).As(ITEM_CLASS_POPUP_FRAME);
}

Item Group(StyleKey style, Items children) { return Widget(WIDGET_TYPE_PAGE_CONTAINER, style, std::move(children)); }

Item Row(StyleKey style, Items children) { return Widget(WIDGET_TYPE_ITEM_ROW, style, std::move(children)); }

Item Column(StyleKey style, Items children) { return Widget(WIDGET_TYPE_VERTICAL_LIST, style, std::move(children)); }

Item Bar(StyleKey style, Items children) { return Widget(WIDGET_TYPE_HORIZONTAL_LIST, style, std::move(children)); }

Item Image(StyleKey style) { return Widget(WIDGET_TYPE_IMAGE, style); }

Item Separator(StyleKey style) { return Widget(WIDGET_TYPE_SEPARATOR, style); }

Item Captioned(WIDGET_TYPE type, StyleKey style, Caption text) {
  return Widget(type, style).Showing(VALUE_FORMAT_STRING, [text] { return WidgetValue::FromText(text()); });
}

Item Label(StyleKey style, Caption text) { return Captioned(WIDGET_TYPE_LABEL, style, std::move(text)); }

Item Button(StyleKey style, Caption text, ItemHandler onActivate) {
  return Captioned(WIDGET_TYPE_TEXT_BUTTON, style, std::move(text)).OnActivate(std::move(onActivate));
}

Item Button(StyleKey style, ItemHandler onActivate) {
  return Widget(WIDGET_TYPE_TEXT_BUTTON, style).OnActivate(std::move(onActivate));
}

Item List(StyleKey style, std::function<Texts()> rows, std::function<void(UINTN)> onChoice,
          std::function<UINTN()> selected) {
  return Widget(WIDGET_TYPE_DROP_DOWN_LIST, style)
      .Asking(QUESTION_DATA_OPTIONS, [rows] { return OptionTexts{rows()}; })
      .Showing(VALUE_FORMAT_OPTION_STRING, [selected] { return WidgetValue::FromNumber(selected ? selected() : 0); })
      .OnActivate([onChoice](PAGE_ITEM_NODE&, WidgetEvent& event) {
        if (onChoice) onChoice(event.Data.AsNumber());
      });
}

Item Progress(StyleKey style, std::function<UINTN()> percent) {
  return Widget(WIDGET_TYPE_PROGRESS_BAR, style).Showing(VALUE_FORMAT_I64, [percent] {
    return WidgetValue::FromNumber(percent());
  });
}

}  // namespace item
