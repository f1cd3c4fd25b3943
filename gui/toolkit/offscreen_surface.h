#pragma once

#include <optional>

#include "gui/toolkit/ref.h"
#include "platform/gfx/canvas.h"

// Pixels that several surfaces show as they are. The last surface or keeper to let go frees them.
class CSharedPicture {
 public:
  CSharedPicture() = default;
  CSharedPicture(const CSharedPicture&) = delete;
  CSharedPicture& operator=(const CSharedPicture&) = delete;

  void AddRef() { ++mReferences; }
  void Release() {
    if (--mReferences == 0) delete this;
  }

  gfx::Bitmap Pixels;

 private:
  ~CSharedPicture() = default;

  int mReferences = 0;
};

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
  // Nothing lies under what is drawn: no colour, picture, scale or earlier content.
  bool StartsClear() const;
  // Instead of drawing, for a surface that StartsClear: the content is that picture, of the surface's size. It costs
  // no pixels of the surface's own until somebody asks for its canvas.
  void Show(Ref<CSharedPicture> picture);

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
  // The one pixel that DrawOn lays over each of `area`, in the surface's coordinates, when it lays the same over all:
  // transparent where it draws nothing.
  std::optional<gfx::Pixel> PlainOver(const gfx::IntRect& area, uint8_t alpha) const;

  Backdrop mBackdrop;
  Ref<CSharedPicture> mShown;  // the backdrop's image
  gfx::Bitmap mPixels;
  gfx::Canvas mCanvas{mPixels};
  bool mCanvasInUse = false;
};
