#pragma once

#include "platform/gfx/canvas.h"

// A view's own content, kept from one composite to the next.
//
// Most views are containers, plain colours or pictures at their natural size. Those cost no pixels: the surface takes
// memory only when somebody asks for its canvas.
class COffscreenSurface {
 public:
  // What lies under the drawing of the view's delegate.
  struct Backdrop {
    int Width = 0;
    int Height = 0;
    gfx::Color Color = 0;
    const gfx::Bitmap* Image = nullptr;  // stretched over the whole surface
    float Scale = 1;
    bool Opaque = false;    // a promise that no pixel stays translucent
    bool Preserve = false;  // draw over the previous content
    bool NeedsPixels = false;
  };

  COffscreenSurface() = default;
  COffscreenSurface(const COffscreenSurface&) = delete;
  COffscreenSurface& operator=(const COffscreenSurface&) = delete;
  ~COffscreenSurface() { Free(); }

  // Draws in the view's coordinates, over its background and image. Don't ask for it with nothing to draw.
  gfx::Canvas& Canvas();

  // The pixel memory of all surfaces.
  static size_t TotalBytes();

 private:
  friend class CView;
  friend class Compositor;

  void BeginDrawing(const Backdrop& backdrop);
  void EndDrawing();
  void FreePixels();
  void Free();

  gfx::IntRect PaintedArea() const;
  // Where the surface hides what lies under it.
  gfx::IntRect OpaqueArea() const;
  void DrawOn(gfx::Canvas& canvas, int x, int y, const gfx::Blending& blending) const;

  Backdrop mBackdrop;
  gfx::Bitmap mPixels;
  gfx::Canvas mCanvas{mPixels};
  bool mCanvasInUse = false;
};
