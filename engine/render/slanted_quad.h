// A textured quad that is a parallelogram on screen but not an upright rectangle (a
// sprite turned by an angle that is not a quarter), drawn on the software surface from
// its pixels made once: each pixel whose centre falls inside takes the texel under
// that centre (nearest) tinted by the quad's colour, the rest of its box stays
// transparent. The shape is kept relative to its whole-pixel box and rounded to
// 1/256 of a pixel, so the same quad moved by whole pixels has the same shape (and the
// same pixels, however it is clipped).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

struct SlantedQuad {
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // the texels of the image part
  int width = 0, height = 0;                   // the box on screen
  // The image's top-left corner in the box, and its x and y edges on screen, in 1/256 px.
  int32_t originX = 0, originY = 0, edgeXx = 0, edgeXy = 0, edgeYx = 0, edgeYy = 0;

  bool operator==(const SlantedQuad& o) const {
    return srcX == o.srcX && srcY == o.srcY && srcW == o.srcW && srcH == o.srcH && width == o.width &&
           height == o.height && originX == o.originX && originY == o.originY && edgeXx == o.edgeXx &&
           edgeXy == o.edgeXy && edgeYx == o.edgeYx && edgeYy == o.edgeYy;
  }
};

// The six vertices of two triangles (c0 c1 c2, c0 c2 c3) of one colour whose texture
// coordinates span a rectangle: the shape and the box's top-left pixel. False for
// anything else (a shear of the texture, a degenerate or upright quad).
bool slantedQuadOf(const BackendVertex* q, int texW, int texH, SlantedQuad& out, int& boxX, int& boxY);

// The quad's pixels in a window of its box (x, y from the box's top-left; the whole box
// when none is given), as w x h ARGB8888, from an RGBA texture texW texels wide, each
// texel multiplied by the colour as SDL's modulated copy does. True when every pixel of
// the window is inside the quad and opaque.
bool rasterSlantedQuad(const uint8_t* rgba, int texW, const SlantedQuad& quad, const Color4B& color,
                       std::vector<uint32_t>& out, const PixelRect* window = nullptr);

}  // namespace engine
