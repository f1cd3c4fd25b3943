#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/canvas.h"

enum TEXT_LAYOUT_MODE : uint8_t {
  TEXT_LAYOUT_SINGLE_WORD,
  TEXT_LAYOUT_WRAP_WORDS,
  TEXT_LAYOUT_SINGLE_CHARS,
  TEXT_LAYOUT_WRAP_CHARS,
};

inline constexpr size_t TEXT_LAYOUT_MAX_LINES = 50;

// Breaks a text into lines, draws them, and says where each character stands. Indices count the UTF-16 units of the
// text without its colour escapes.
class CTextLayout {
 public:
  struct Line {
    size_t Start;
    size_t End;  // leaves out the line feed or space at which the line was broken
    int Baseline;
    bool Ellipsis = false;  // drawn behind the line, which was cut short
  };

  // Which boundary FindIndexOnLine takes when x falls inside a character: the one behind it, or the one before.
  enum class Move { Up, Down };

  // Copies the text and forgets the lines.
  void SetText(std::u16string_view source);
  const std::u16string& PlainText() const { return mPlainText; }

  void SetStyle(const gfx::Font& font, TEXT_LAYOUT_MODE mode, float lineHeight);
  // In the single-line modes: a text that is cut ends in an ellipsis.
  void SetEllipsis(bool ellipsis) { mEllipsis = ellipsis; }

  // Every line that the text would take at that width, also in the single-line modes. An empty text takes one.
  int CountLines(float width) const;
  float GetTextHeight(float width) const { return static_cast<float>(CountLines(width)) * mLineHeight; }

  // Fills the line table with the lines that begin inside the area. A final line feed adds an empty line.
  void Arrange(const gfx::Rect& area);
  std::span<const Line> Lines() const { return mLines; }

  // The paint's ink is the colour until an escape changes it.
  void Draw(gfx::Canvas& canvas, gfx::Paint paint) const;
  // The pixels that Draw would cover, in the area's coordinates; nothing when the lines leave part of the text out.
  std::optional<gfx::IntRect> InkArea() const;
  // Before the character of that index.
  void DrawCaret(gfx::Canvas& canvas, size_t index, const gfx::Paint& paint) const;

  int MeasureBetween(size_t start, size_t end) const;
  // Where the ink of the whole text on one line ends.
  int MeasureInkRight() const;
  // The boundary between characters that is nearest to x, counted from the line's left end.
  size_t HitTestLine(size_t line, int x) const;
  // Where a caret at x arrives when it moves to that line.
  size_t FindIndexOnLine(Move move, size_t line, int x) const;

 private:
  struct ColorChange {
    size_t Index;
    gfx::Color Ink;
  };

  bool BreaksAtWords() const { return mMode == TEXT_LAYOUT_SINGLE_WORD || mMode == TEXT_LAYOUT_WRAP_WORDS; }
  bool Wraps() const { return mMode == TEXT_LAYOUT_WRAP_WORDS || mMode == TEXT_LAYOUT_WRAP_CHARS; }
  std::u16string_view Between(size_t start, size_t end) const;
  // Visits (index, glyph, pen) for each character that Draw draws, and an ellipsis without an index.
  template <typename Visit>
  void ForEachDrawnCharacter(Visit visit) const;
  std::pair<size_t, size_t> BoundariesAround(const Line& line, int x) const;
  Line CutWithEllipsis(Line line, float width) const;

  std::u16string mPlainText;
  std::vector<ColorChange> mColorChanges;
  gfx::Font mFont;
  TEXT_LAYOUT_MODE mMode = TEXT_LAYOUT_WRAP_WORDS;
  float mLineHeight = 0;
  bool mEllipsis = false;
  float mLeft = 0;
  std::vector<Line> mLines;
  // The length of each line that CountLines found last, and how it broke them.
  mutable std::vector<size_t> mCounted;
  mutable float mCountedWidth = 0;
  mutable bool mCountedByWords = false;
};
