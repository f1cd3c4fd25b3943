/*
 * Walks the view tree from the screen view, each parent before its children, and gathers the texts
 * that can be read. The list is corrected on the way: an opaque view removes the texts collected
 * before it that it covers. FindShownText makes a new walk for each call, so it sees the tree as
 * it is then.
 */
#include "tests/support/shown_texts.h"

#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/text/text_object.h"

namespace {

bool HidesWhatIsUnder(const CView& view) {
  const bool opaqueImage = view.GetImageVisible() && view.GetImage() && view.GetImage()->IsOpaque();
  return view.GetHasContent() && view.GetEffectiveAlpha() == 255 && view.GetRotation() == 0 &&
         (opaqueImage || gfx::AlphaOf(view.GetBackgroundColor()) == 255);
}

// A text cut at an edge, or whose last lines find no room, is not there to be read.
bool IsWhollyInside(CTextObject& text, const gfx::IntRect& place) {
  const std::optional<gfx::IntRect> ink = text.GetLayout().InkArea();
  if (!ink || place.IsEmpty()) return false;
  const gfx::IntRect view = text.GetView()->GetScreenRect();
  const gfx::IntRect onScreen = ink->Moved(view.Left, view.Top);
  // Ink that loses nothing to the intersection was not cut.
  return onScreen.IsEmpty() || onScreen.Intersection(place) == onScreen;
}

void Collect(CView& view, gfx::IntRect clip, std::vector<ShownText>& texts) {
  if (!view.GetVisible() || view.GetAlpha() == 0 || !view.IntersectsScreen()) return;
  const gfx::IntRect place = view.GetScreenRect().Intersection(clip);
  if (HidesWhatIsUnder(view)) {
    // A text that is only partly covered stays. The view's own text and its children are added
    // later, so they survive this.
    std::erase_if(texts, [&](const ShownText& under) { return under.Place.Intersection(place) == under.Place; });
  }
  CTextObject* text = view.GetDelegate() ? view.GetDelegate()->AsText() : nullptr;
  if (text && !text->GetText().empty() && IsWhollyInside(*text, place))
    texts.push_back({text->GetText(), place, &view});
  // A view that doesn't clip passes on the clip it was given, so its children may reach beyond it.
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
    // Later texts are drawn above earlier ones, so overwriting leaves the topmost match.
    if (shown.Text == text) whole = shown;
    if (shown.Text.find(text) != std::u16string::npos) partial = shown;
  }
  return whole ? whole : partial;
}
