// Items that edit a value of the page's own, which must outlive them. An OnActivate added to one runs after the new
// value was stored.
#pragma once

#include "base/calendar.h"
#include "base/secret_text.h"
#include "gui/pages/model/page_template.h"

enum class TimePart { Year, Month, Day, Hour, Minute, Second };

// Brings the value within its limits, and the day within the month.
void TimeSetPart(EFI_TIME& time, TimePart part, UINT16 value);

namespace item {

// After a change, these two refresh the whole shown page.
Item Choice(StyleKey style, std::function<Texts()> options, UINT16& index);
Item Switch(StyleKey style, bool& on);

Item TextField(StyleKey style, std::u16string& text, UINT16 maxLength);
// Masked, and kept up to date key by key. It takes printable ASCII, up to the text's capacity.
Item SecretField(StyleKey style, SecretText& text);
Item TimeField(StyleKey style, EFI_TIME& time, TimePart part);

// The first octet of an address, a gateway or a name server stops short of the multicast range.
inline constexpr UINT8 kFirstOctetLimit = 223;
Item OctetField(StyleKey style, UINT8& octet, UINT8 limit = 255);

// Its children stand for the numbers of `order`, one each. The widget's value is that array, and so is the data of a
// reorder.
Item OrderList(StyleKey style, std::function<std::vector<UINT16>()> order,
               std::function<void(std::span<const UINT16>)> onReorder, Items entries = {});

}  // namespace item
