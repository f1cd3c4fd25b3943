#include "tests/support/shown_texts.h"

#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/text/text_object.h"

namespace {

bool HidesWhatIsUnder(const CView& view) {
  const bool opaqueImage = view.GetImageVisible() && view.GetImage() && view.GetImage()->IsOpaque();
  return view.GetHasContent() && view.GetEffectiveAlpha() == 255 && view.GetRotation() == 0 &&
         (opaqueImage || gfx::AlphaOf(view.GetBackgroundColor()) == 255);
}

void Collect(CView& view, gfx::IntRect clip, std::vector<ShownText>& texts) {
  if (!view.GetVisible() || view.GetAlpha() == 0 || !view.IntersectsScreen()) return;
  const gfx::IntRect place = view.GetScreenRect().Intersection(clip);
  if (HidesWhatIsUnder(view)) {
    std::erase_if(texts, [&](const ShownText& under) { return under.Place.Intersection(place) == under.Place; });
  }
  const CTextObject* text = view.GetDelegate() ? view.GetDelegate()->AsText() : nullptr;
  if (text && !text->GetText().empty() && !place.IsEmpty()) texts.push_back({text->GetText(), place, &view});
  for (CView& child : view.Children()) Collect(child, view.GetClipChildren() ? place : clip, texts);
}

}  // namespace

std::vector<ShownText> ShownTexts() {
  std::vector<ShownText> texts;
  const CRenderManager& manager = GetRenderManager();
  if (CView* screen = manager.GetScreenView()) Collect(*screen, manager.GetScreenRect(), texts);
  return texts;
}

std::optional<ShownText> FindShownText(std::u16string_view text) {
  std::optional<ShownText> whole;
  std::optional<ShownText> partial;
  for (const ShownText& shown : ShownTexts()) {
    if (shown.Text == text) whole = shown;
    if (shown.Text.find(text) != std::u16string::npos) partial = shown;
  }
  return whole ? whole : partial;
}
