// Where a draw command hides everything drawn before it: the pixel rectangle that it is
// sure to fill with opaque pixels (an opaque image or colour drawn at full alpha, or any
// image drawn without blending), cut to its clip. Used to leave out the commands under
// it, which could not change a pixel. Upright quads cover the whole pixels inside them
// when the part of the image they show is opaque; a slanted
// quad covers its clip when the clip lies wholly inside it; a list of quads (a
// nine-slice) covers what its largest covering quad covers. Anything else (alpha below
// full, additive blending, other triangles) covers nothing.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/geometry.h"
#include "engine/core/render_queue.h"
#include "engine/render/render_backend.h"

namespace engine {

class Texture2D;

// Remembers which parts of textures have full alpha everywhere, by texture, version
// and texel rectangle.
class OpaqueTextures {
 public:
  bool isOpaque(const Texture2D* texture, const PixelRect& texels);

 private:
  struct Key {
    const Texture2D* texture;
    int x, y, w, h;
    bool operator==(const Key& o) const {
      return texture == o.texture && x == o.x && y == o.y && w == o.w && h == o.h;
    }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Known {
    uint64_t version = 0;
    bool opaque = false;
  };
  std::unordered_map<Key, Known, KeyHash> known_;
};

// The opaque cover of a triangle list drawn with the texture (null: solid) and blend
// under `clip` (null: none), in pixels; empty when it covers nothing.
PixelRect opaqueCover(const Texture2D* texture, BlendMode blend, const Vertex* vertices, size_t count, const Rect* clip,
                      const Size& design, int pixelW, int pixelH, OpaqueTextures& textures);

inline bool containsPixelRect(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace engine
