// What a render back end provides: a pixel target that clears, clips, draws textured
// or solid triangle lists and hands its pixels back. Coordinates here are pixels,
// y down from the top-left; the conversion from design space (y up) is done once, by
// QueueExecutor. Two implementations: SdlWindowBackend (a window) and
// SdlOffscreenBackend (a software surface for headless runs and tests).
// Depends on engine/core geometry and engine/platform Texture2D.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/render_queue.h"

namespace engine {

class Texture2D;

// One vertex in pixels; u, v in 0..1 of the texture. Layout matches what the SDL
// geometry call reads (position, colour, texture coordinate strides).
struct BackendVertex {
  float x = 0, y = 0;
  Color4B color;
  float u = 0, v = 0;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual const char* name() const = 0;
  // False when the back end could not be created (it then draws nothing).
  virtual bool isReady() const = 0;
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;

  virtual void clear(const Color4B& color) = 0;
  // Fills the rectangle with the colour, replacing what is there (no blending).
  virtual void clearRect(const Color4B& color, const PixelRect& rect) = 0;
  // True when the pixels of a frame stay until the next is drawn (a surface), so a frame
  // may redraw only what changed; false when presenting leaves them undefined (a window).
  virtual bool keepsPixels() const { return false; }
  // Restricts drawing to the rectangle; null lifts the restriction.
  virtual void setClipRect(const PixelRect* rect) = 0;
  // Draws count / 3 triangles; texture null means solid colour. The texture's pixels are
  // uploaded on first use and again whenever its version changes.
  virtual void drawTriangles(const BackendVertex* vertices, int count, Texture2D* texture,
                             BlendMode blend) = 0;
  // A layer: a picture of the target's size kept apart, where commands that stay the
  // same are composed once. beginLayer sends the draws that follow to the layer, cleared
  // to the colour, until endLayer; drawLayer copies it over the whole target. False when
  // the back end has no layers.
  virtual bool beginLayer(const Color4B& clear) {
    (void)clear;
    return false;
  }
  virtual void endLayer() {}
  virtual bool drawLayer() { return false; }
  // Shows the frame (a window) or does nothing (a surface).
  virtual void present() = 0;
  // The current frame as RGBA8, row 0 at the top; false when unavailable.
  virtual bool readPixels(std::vector<uint8_t>& rgba) = 0;
};

}  // namespace engine
