#include "platform/gfx/geometry.h"

#include <cmath>
#include <numbers>

namespace gfx {
namespace {

// Makes quarter turns exact, so that they keep the axes.
float SnapToZero(float value) { return std::abs(value) < 1e-6F ? 0 : value; }

}  // namespace

int Floor(float value) {
  constexpr int kLimit = 1 << 23;
  if (!(value > -kLimit)) return -kLimit;
  if (value > kLimit) return kLimit;
  const int whole = static_cast<int>(value);
  return static_cast<float>(whole) > value ? whole - 1 : whole;
}

int Ceil(float value) { return -Floor(-value); }

int Round(float value) { return Floor(value + 0.5F); }

IntRect Rect::Rounded() const { return {Round(Left), Round(Top), Round(Right), Round(Bottom)}; }

IntRect Rect::RoundedOut() const { return {Floor(Left), Floor(Top), Ceil(Right), Ceil(Bottom)}; }

Matrix Matrix::Rotation(float degrees, Point pivot) {
  const float radians = (degrees - 360 * static_cast<float>(Floor(degrees / 360))) * (std::numbers::pi_v<float> / 180);
  const float sine = SnapToZero(std::sin(radians));
  const float cosine = SnapToZero(std::cos(radians));
  return Matrix{cosine, -sine, pivot.X, sine, cosine, pivot.Y} * Translation(-pivot.X, -pivot.Y);
}

Rect Matrix::MapBounds(const Rect& rect) const {
  const Point a = Map({rect.Left, rect.Top});
  const Point b = Map({rect.Right, rect.Top});
  const Point c = Map({rect.Right, rect.Bottom});
  const Point d = Map({rect.Left, rect.Bottom});
  return {std::min({a.X, b.X, c.X, d.X}), std::min({a.Y, b.Y, c.Y, d.Y}), std::max({a.X, b.X, c.X, d.X}),
          std::max({a.Y, b.Y, c.Y, d.Y})};
}

Matrix Matrix::Inverse() const {
  const float d = Determinant();
  return Matrix{YY / d, -XY / d, 0, -YX / d, XX / d, 0} * Translation(-X0, -Y0);
}

Matrix Matrix::operator*(const Matrix& first) const {
  const Point origin = Map({first.X0, first.Y0});
  return {XX * first.XX + XY * first.YX, XX * first.XY + XY * first.YY, origin.X,
          YX * first.XX + YY * first.YX, YX * first.XY + YY * first.YY, origin.Y};
}

}  // namespace gfx
