#pragma once

#include <algorithm>
#include <cstdint>

namespace gfx {

struct Point {
  float X = 0;
  float Y = 0;
};

// Whole pixels. Right and Bottom lie just outside.
struct IntRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  static constexpr IntRect FromSize(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  // Wide enough for any product of two sides.
  constexpr int64_t Area() const { return int64_t{Width()} * Height(); }
  constexpr bool IsEmpty() const { return Left >= Right || Top >= Bottom; }
  constexpr bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  constexpr bool Overlaps(const IntRect& other) const { return !Intersection(other).IsEmpty(); }
  constexpr IntRect Moved(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  constexpr IntRect Grown(int by) const { return {Left - by, Top - by, Right + by, Bottom + by}; }

  constexpr IntRect Intersection(const IntRect& other) const {
    const IntRect shared{std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                         std::min(Bottom, other.Bottom)};
    return shared.IsEmpty() ? IntRect{} : shared;
  }

  // The smallest rectangle that holds both. An empty one adds nothing.
  constexpr IntRect Joined(const IntRect& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
            std::max(Bottom, other.Bottom)};
  }

  constexpr bool operator==(const IntRect&) const = default;
};

// Pixel (x, y) is the square from (x, y) to (x + 1, y + 1).
struct Rect {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;

  static constexpr Rect From(const IntRect& rect) {
    return {static_cast<float>(rect.Left), static_cast<float>(rect.Top), static_cast<float>(rect.Right),
            static_cast<float>(rect.Bottom)};
  }

  constexpr float Width() const { return Right - Left; }
  constexpr float Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return !(Left < Right && Top < Bottom); }
  constexpr Rect Grown(float by) const { return {Left - by, Top - by, Right + by, Bottom + by}; }

  constexpr bool operator==(const Rect&) const = default;

  IntRect Rounded() const;
  IntRect RoundedOut() const;
};

constexpr Point PixelPoint(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// To whole pixels, held to a range in which sums and differences cannot overflow.
int Floor(float value);
int Ceil(float value);
int Round(float value);

// An affine transform: x' = XX x + XY y + X0, y' = YX x + YY y + Y0.
struct Matrix {
  float XX = 1, XY = 0, X0 = 0;
  float YX = 0, YY = 1, Y0 = 0;

  static constexpr Matrix Translation(float dx, float dy) { return {1, 0, dx, 0, 1, dy}; }
  static constexpr Matrix Scaling(float sx, float sy) { return {sx, 0, 0, 0, sy, 0}; }
  // Clockwise on the screen.
  static Matrix Rotation(float degrees, Point pivot);

  constexpr bool KeepsAxes() const { return XY == 0 && YX == 0; }
  constexpr bool IsTranslation() const { return KeepsAxes() && XX == 1 && YY == 1; }
  constexpr float Determinant() const { return XX * YY - XY * YX; }
  constexpr bool operator==(const Matrix&) const = default;
  constexpr Point Map(Point p) const { return {XX * p.X + XY * p.Y + X0, YX * p.X + YY * p.Y + Y0}; }
  // The bounding box of the mapped corners.
  Rect MapBounds(const Rect& rect) const;
  // The determinant must not be 0.
  Matrix Inverse() const;
  // `first` is applied first.
  Matrix operator*(const Matrix& first) const;
};

}  // namespace gfx
