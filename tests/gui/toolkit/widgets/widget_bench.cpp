/*
 * Puts widgets on a test screen, plays their owner and reads back what they did. Own routes a
 * widget's events into mHeard, from which Events takes them, and the focus is told by the text
 * that SetText bound to a widget. The image service is replaced on construction, so a pixel read
 * by PictureAt names the picture under it.
 */
#include "tests/gui/toolkit/widgets/widget_bench.h"

#include "base/protocols.h"
#include "gui/toolkit/widgets/text_button.h"
#include "platform/uefi/image_resource.h"

namespace {

// A 24-bit BMP of 8 x 8.
EFI_STATUS EFIAPI GetPlainSquare(const EFI_GUID*, UINT16 id, const void** data, UINTN* size) {
  static std::vector<UINT8> file;
  // 54 bytes of header and 64 pixels of 3 bytes make 246. The buffer is static so that the pointer
  // outlives the call, but the next call refills it.
  file = {'B', 'M', 246, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 1, 0, 24};
  file.resize(54);
  // BMP stores blue first, so id 0x0123 becomes blue 0x23 and green 0x01 and reads back as
  // 0x000123.
  for (int pixel = 0; pixel < 64; ++pixel) file.insert(file.end(), {UINT8(id), UINT8(id >> 8), 0});
  *data = file.data();
  *size = file.size();
  return EFI_SUCCESS;
}

}  // namespace

void PrintTo(const Heard& heard, std::ostream* out) {
  *out << "event " << heard.Code;
  if (heard.Data) *out << " with " << static_cast<INT64>(heard.Data.AsNumber());
}

WidgetBench::WidgetBench() { LocateProtocol<IMAGE_RESOURCE_PROTOCOL>()->GetImage = GetPlainSquare; }

CItemBase& WidgetBench::AddButton(CItemBase& parent, std::u16string_view name, AttributeList skin) {
  if (!skin.Has(ATTR_WIDTH)) skin.Append(ATTR_WIDTH(100));
  if (!skin.Has(ATTR_HEIGHT)) skin.Append(ATTR_HEIGHT(25));
  skin.Append(ATTR_FONT_SIZE(14));
  auto& button = Add<CTextButtonWidget>(parent.GetContentChild(), skin);
  SetText(button, name);
  return button;
}

void WidgetBench::Own(CItemBase& widget) {
  widget.SetCallbackContext(reinterpret_cast<PAGE_ITEM_DESCRIPTOR*>(&widget));
  widget.SetEventCallback([this](PAGE_ITEM_DESCRIPTOR*, WidgetEvent& event) {
    // Recorded before OnEvent runs, so events that the handler sets off come after this one.
    mHeard.emplace_back(event.Code, event.Data);
    if (OnEvent) OnEvent(event);
  });
}

void WidgetBench::SetState(CItemBase& widget, ITEM_STATE state) {
  widget.SetState(state);
  widget.RegisterFocus();
}

void WidgetBench::SetText(CItemBase& widget, std::u16string_view text) {
  widget.SetValueFormat(VALUE_FORMAT_STRING);
  widget.SetBoundValue(WidgetValue::FromText(text));
}

std::u16string WidgetBench::Focused() {
  const CItemBase* item = ItemOf(GetFocusList().GetFocused());
  return item ? item->GetBoundValue().AsText() : u"";
}

std::u16string WidgetBench::FocusAfter(std::initializer_list<Key> keys) {
  std::u16string names;
  for (const Key key : keys) {
    Press(key);
    Settle();
    names += (names.empty() ? u"" : u" ") + Focused();
  }
  return names;
}

UINT32 WidgetBench::PictureAt(const CItemBase& widget, INT32 x, INT32 y) {
  RunPass();
  return PixelAt(widget.GetView()->GetScreenX() + x, widget.GetView()->GetScreenY() + y) & 0xFFFFFF;
}
