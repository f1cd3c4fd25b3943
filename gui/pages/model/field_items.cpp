#include "gui/pages/model/field_items.h"

#include <algorithm>

#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"

namespace {

constexpr UINT16 kFirstYear = 1998;
constexpr UINT16 kLastYear = 2097;

UINT16 TimeGetPart(const EFI_TIME& time, TimePart part) {
  const UINT16 parts[] = {time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second};
  return parts[static_cast<size_t>(part)];
}

// What may be typed, which for the year is more than is kept.
NumberRange TimePartRange(const EFI_TIME& time, TimePart part) {
  switch (part) {
    case TimePart::Year: return {1970, 2999, 1};
    case TimePart::Month: return {1, 12, 1};
    case TimePart::Day: return {1, DaysInMonth(time.Year, time.Month), 1};
    case TimePart::Hour: return {0, 23, 1};
    default: return {0, 59, 1};
  }
}

item::Item NumberField(StyleKey style, std::function<NumberRange()> range, std::function<UINT16()> get,
                       std::function<void(UINT16)> set) {
  return item::Widget(WIDGET_TYPE_EDIT_BOX, style)
      .Asking(ITEM_KIND_NUMBER_FIELD, std::move(range))
      .Showing(VALUE_FORMAT_I16, [get] { return WidgetValue::FromNumber(get()); })
      .OnActivate([set](PAGE_ITEM_NODE&, WidgetEvent& event) { set(event.Data.AsNumber()); });
}

item::Item TextBox(StyleKey style, UINT16 maxLength) {
  return item::Widget(WIDGET_TYPE_EDIT_BOX, style).Asking(QUESTION_DATA_STRING_LIMITS, [maxLength] {
    return StringLimits{0, maxLength};
  });
}

template <typename Value>
ItemHandler StoreAndRefresh(Value& value) {
  return [&value](PAGE_ITEM_NODE&, WidgetEvent& event) {
    value = static_cast<Value>(event.Data.AsNumber());
    PageTreeRefreshNow(gShownPage);
  };
}

void PasswordPopupType(SecretText& text, WidgetEvent& key) {
  if (key.Code == EventOfAction(TUI_ACT_BACKSPACE)) return text.RemoveLast();
  const auto character = static_cast<CHAR16>(key.Data.AsNumber());
  const bool printable = character >= u' ' && character <= u'~';
  if (!printable || !text.Append(character)) key.Data = WidgetValue::FromNumber(0);
}

}  // namespace

void TimeSetPart(EFI_TIME& time, TimePart part, UINT16 value) {
  switch (part) {
    case TimePart::Year: time.Year = std::clamp(value, kFirstYear, kLastYear); break;
    case TimePart::Month: time.Month = std::clamp<UINT16>(value, 1, 12); break;
    case TimePart::Day: time.Day = std::clamp<UINT16>(value, 1, 31); break;
    case TimePart::Hour: time.Hour = value > 23 ? 0 : value; break;
    case TimePart::Minute: time.Minute = value > 59 ? 0 : value; break;
    case TimePart::Second: time.Second = value > 59 ? 0 : value; break;
  }
  time.Day = std::min(time.Day, DaysInMonth(time.Year, time.Month));
}

namespace item {

Item Choice(StyleKey style, std::function<Texts()> options, UINT16& index) {
  return Widget(WIDGET_TYPE_COMBO_BOX, style)
      .Asking(QUESTION_DATA_OPTIONS, [options] { return OptionTexts{options()}; })
      .Showing(VALUE_FORMAT_OPTION_STRING, [&index] { return WidgetValue::FromNumber(index); })
      .OnActivate(StoreAndRefresh(index));
}

Item Switch(StyleKey style, bool& on) {
  return Widget(WIDGET_TYPE_SWITCH, style)
      .Showing(VALUE_FORMAT_BOOL, [&on] { return WidgetValue::FromNumber(on); })
      .OnActivate(StoreAndRefresh(on));
}

Item TextField(StyleKey style, std::u16string& text, UINT16 maxLength) {
  return TextBox(style, maxLength)
      .Showing(VALUE_FORMAT_STRING, [&text] { return WidgetValue::FromText(text); })
      .OnActivate(
          [&text, maxLength](PAGE_ITEM_NODE&, WidgetEvent& event) { text = event.Data.AsText().substr(0, maxLength); });
}

Item SecretField(StyleKey style, SecretText& text) {
  // The widget is told only how long the secret is.
  const auto mask = [&text] { return WidgetValue::FromText(std::u16string(text.View().size(), u'*')); };
  return TextBox(style, text.Capacity())
      .Showing(VALUE_FORMAT_MASKED_STRING, mask)
      .OnKey([&text](PAGE_ITEM_NODE&, WidgetEvent& key) { PasswordPopupType(text, key); });
}

Item TimeField(StyleKey style, EFI_TIME& time, TimePart part) {
  return NumberField(
      style, [&time, part] { return TimePartRange(time, part); }, [&time, part] { return TimeGetPart(time, part); },
      [&time, part](UINT16 value) { TimeSetPart(time, part, value); });
}

Item OctetField(StyleKey style, UINT8& octet, UINT8 limit) {
  // Any three digits may be typed; the field then shows what was kept of them.
  const auto range = [] { return NumberRange{0, 999, 1}; };
  const auto store = [&octet, limit](UINT16 value) { octet = std::min<UINT16>(value, limit); };
  return NumberField(
             style, range, [&octet] { return octet; }, store)
      .OnActivate([](PAGE_ITEM_NODE& field) { PageTreeRefreshNow(&field); });
}

Item OrderList(StyleKey style, std::function<std::vector<UINT16>()> order,
               std::function<void(std::span<const UINT16>)> onReorder, Items entries) {
  return Widget(WIDGET_TYPE_REORDER_LIST, style, std::move(entries))
      .Showing(VALUE_FORMAT_U16, [order] { return WidgetValue::FromBytes(ElementBytes(order())); })
      .OnActivate([onReorder](PAGE_ITEM_NODE&, WidgetEvent& event) {
        const Bytes data = event.Data.AsBytes();
        onReorder({reinterpret_cast<const UINT16*>(data.data()), data.size() / sizeof(UINT16)});
      });
}

}  // namespace item
