#include "gui/toolkit/text/text_layout.h"

#include <algorithm>
#include <array>

#include "engine/text/screen/color_escapes.h"
#include "gui/toolkit/text/text_measure.h"
#include "platform/gfx/utf16.h"

namespace {

constexpr float kCaretHeight = 16;
constexpr std::u16string_view kEllipsis = u"\u2026";
// Where the ellipsis behind a cut line stands among the characters.
constexpr size_t kNoIndex = ~size_t{0};

constexpr size_t kFirstColorCode = 30;
constexpr std::array<gfx::Color, 16> gTextEscapeColors = {
    0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC, 0xFF08E0E0, 0xFF9E9E9E,
    0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF, 0xFFFF1010, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF,
};

// The colour that an escape at the start of the text asks for, be it a real one or one written out.
std::optional<gfx::Color> LeadingColor(std::u16string_view text) {
  constexpr std::u16string_view kWrittenEscape = u"\\x1b";
  const auto escape =
      text.starts_with(kWrittenEscape)
          ? ParseAnsiColorEscape(u'\x1b' + std::u16string(text.substr(kWrittenEscape.size(), ESCAPE_MAX_LENGTH)))
          : ParseAnsiColorEscape(text);
  if (!escape || !escape->Foreground) return std::nullopt;
  const size_t row = *escape->Foreground - kFirstColorCode;
  return gTextEscapeColors[row < gTextEscapeColors.size() ? row : 0];
}

size_t CharacterLength(std::u16string_view text) {
  const size_t length = text.size();
  gfx::TakeCharacter(text);
  return length - text.size();
}

}  // namespace

void CTextLayout::SetText(std::u16string_view source) {
  mLines.clear();
  mColorChanges.clear();
  mCounted.clear();
  // Most texts hold no escape at all, and are their own plain text.
  if (source.find(u'\x1b') == source.npos && source.find(u"\\x1b") == source.npos) {
    mPlainText = source;
    return;
  }
  for (size_t i = 0; i < source.size(); ++i) {
    if (const auto ink = LeadingColor(source.substr(i))) {
      mColorChanges.push_back({TextStripAnsiEscapes(source.substr(0, i)).size(), *ink});
    }
  }
  mPlainText = TextStripAnsiEscapes(source);
}

void CTextLayout::SetStyle(const gfx::Font& font, TEXT_LAYOUT_MODE mode, float lineHeight) {
  if (font.Face != mFont.Face || font.Size != mFont.Size) mCounted.clear();
  mFont = font;
  mMode = mode;
  mLineHeight = lineHeight;
}

int CTextLayout::CountLines(float width) const {
  if (width <= 0) return 0;
  const bool byWords = mMode != TEXT_LAYOUT_WRAP_CHARS;
  const auto lineLength = byWords ? TextBreakLine : TextFitChars;
  mCounted.clear();
  for (std::u16string_view rest = mPlainText; !rest.empty();) {
    mCounted.push_back(lineLength(rest, mFont, width));
    rest.remove_prefix(mCounted.back());
  }
  mCountedWidth = width;
  mCountedByWords = byWords;
  return std::max(static_cast<int>(mCounted.size()), 1);
}

void CTextLayout::Arrange(const gfx::Rect& area) {
  mLines.clear();
  mLeft = area.Left;
  if (area.Width() <= 0) return;

  const auto lineLength = BreaksAtWords() ? TextBreakLine : TextFitChars;
  // A view that measured its text at this width just before has broken it in the same places.
  const bool counted = mCountedWidth == area.Width() && mCountedByWords == BreaksAtWords();
  const float fontTop = mFont.Metrics().Top;
  const size_t length = mPlainText.size();
  size_t start = 0;
  for (float top = area.Top; mLines.size() < TEXT_LAYOUT_MAX_LINES; top += mLineHeight) {
    if (start != 0 && start < length && (!Wraps() || top >= area.Bottom)) break;
    const size_t index = mLines.size();
    const size_t next =
        start + (counted && index < mCounted.size() ? mCounted[index]
                                                    : lineLength(Between(start, length), mFont, area.Width()));
    const char16_t last = next > start ? mPlainText[next - 1] : 0;
    const bool broken = last == u'\n' || (last == u' ' && next < length);
    const Line line{start, broken ? next - 1 : next, gfx::Floor(top - fontTop)};
    const bool cut = mEllipsis && !Wraps() && static_cast<float>(MeasureBetween(start, length)) > area.Width();
    mLines.push_back(cut ? CutWithEllipsis(line, area.Width()) : line);
    if (next == length && last != u'\n') break;
    start = next;
  }
}

// Each character's glyph is looked up once, for its place and its shape.
template <typename Visit>
void CTextLayout::ForEachDrawnCharacter(Visit visit) const {
  if (!mFont.Face) return;
  const gfx::FontMetrics metrics = mFont.Metrics();
  for (const Line& line : mLines) {
    gfx::Point pen{mLeft, static_cast<float>(line.Baseline)};
    if (pen.Y + metrics.Ascent + metrics.Bottom <= 0) continue;
    for (size_t index = line.Start; index < line.End;) {
      const std::u16string_view rest = Between(index, line.End);
      std::u16string_view behind = rest;
      const gfx::Glyph& glyph = TextGlyphOf(gfx::TakeCharacter(behind), mFont);
      if (!IsBlank(rest.front())) visit(index, glyph, pen);
      pen.X += static_cast<float>(TextGlyphWidth(glyph));
      index += rest.size() - behind.size();
    }
    if (line.Ellipsis) visit(kNoIndex, TextGlyphOf(kEllipsis.front(), mFont), pen);
  }
}

void CTextLayout::Draw(gfx::Canvas& canvas, gfx::Paint paint) const {
  auto change = mColorChanges.begin();
  ForEachDrawnCharacter([&](size_t index, const gfx::Glyph& glyph, gfx::Point pen) {
    for (; index != kNoIndex && change != mColorChanges.end() && change->Index <= index; ++change) {
      paint.Ink = change->Ink;
    }
    canvas.DrawGlyph(glyph, pen, paint);
  });
}

std::optional<gfx::IntRect> CTextLayout::InkArea() const {
  const bool cut = std::ranges::any_of(mLines, &Line::Ellipsis);
  if (mLines.empty() || cut || mLines.back().End != mPlainText.size()) return std::nullopt;
  gfx::IntRect ink;
  ForEachDrawnCharacter([&](size_t, const gfx::Glyph& glyph, gfx::Point pen) {
    ink = ink.Joined(glyph.Shape.Area().Moved(gfx::Round(pen.X), gfx::Round(pen.Y)));
  });
  return ink;
}

void CTextLayout::DrawCaret(gfx::Canvas& canvas, size_t index, const gfx::Paint& paint) const {
  if (!BreaksAtWords() && !mPlainText.empty()) return;
  const auto line = std::ranges::find_if(mLines, [index](const Line& candidate) { return index <= candidate.End; });
  if (line == mLines.end()) return;
  const float x = mLeft + static_cast<float>(MeasureBetween(line->Start, index));
  const auto y = static_cast<float>(line->Baseline);
  canvas.DrawLine({x, y}, {x, y - kCaretHeight}, paint);
}

int CTextLayout::MeasureBetween(size_t start, size_t end) const { return TextMeasureWidth(Between(start, end), mFont); }

int CTextLayout::MeasureInkRight() const {
  int right = 0;
  float pen = 0;
  for (std::u16string_view rest = mPlainText; mFont.Face && !rest.empty();) {
    const std::u16string_view character = rest.substr(0, CharacterLength(rest));
    rest.remove_prefix(character.size());
    std::u16string_view code = character;
    const gfx::IntRect ink = mFont.Face->GlyphOf(gfx::TakeCharacter(code), mFont.Size).Shape.Area();
    if (!IsBlank(character.front()) && !ink.IsEmpty()) right = std::max(right, gfx::Round(pen) + ink.Right);
    pen += static_cast<float>(TextMeasureWidth(character, mFont));
  }
  return right;
}

size_t CTextLayout::HitTestLine(size_t line, int x) const {
  if (line >= mLines.size()) return mPlainText.size();
  const size_t start = mLines[line].Start;
  const auto [before, behind] = BoundariesAround(mLines[line], x);
  return x - MeasureBetween(start, before) < MeasureBetween(start, behind) - x ? before : behind;
}

size_t CTextLayout::FindIndexOnLine(Move move, size_t line, int x) const {
  if (line >= mLines.size()) return mPlainText.size();
  const auto [before, behind] = BoundariesAround(mLines[line], x);
  const bool exact = MeasureBetween(mLines[line].Start, behind) == x;
  const bool endsParagraph = behind == mPlainText.size() || mPlainText[behind] == u'\n';
  return move == Move::Up || exact || endsParagraph ? behind : before;
}

std::u16string_view CTextLayout::Between(size_t start, size_t end) const {
  return start < std::min(end, mPlainText.size()) ? std::u16string_view(mPlainText).substr(start, end - start) : u"";
}

// As many whole characters as leave room for the ellipsis, without the spaces before it.
CTextLayout::Line CTextLayout::CutWithEllipsis(Line line, float width) const {
  const int room = static_cast<int>(width) - TextMeasureWidth(kEllipsis, mFont);
  size_t end = line.Start;
  for (size_t next = end; next < mPlainText.size() && MeasureBetween(line.Start, next) <= room;) {
    end = next;
    next += CharacterLength(Between(next, mPlainText.size()));
  }
  while (end > line.Start && mPlainText[end - 1] == u' ') --end;
  return {line.Start, end, line.Baseline, true};
}

// The two ends of the first character that reaches x, or of the line's last one.
std::pair<size_t, size_t> CTextLayout::BoundariesAround(const Line& line, int x) const {
  size_t before = line.Start;
  size_t behind = line.Start;
  while (behind < line.End && MeasureBetween(line.Start, behind) < x) {
    before = behind;
    behind += CharacterLength(Between(behind, line.End));
  }
  return {before, behind};
}
