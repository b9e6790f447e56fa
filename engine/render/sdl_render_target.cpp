#include "engine/render/sdl_render_target.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/platform/texture2d.h"

namespace engine {

// A copy of part of a texture already scaled to the size it is drawn at and tinted by
// the colour it is drawn with, so that drawing it is a plain blended copy.
struct PreparedCopy {
  SDL_Rect src{};
  int width = 0, height = 0;
  Color4B color;
  SDL_Texture* texture = nullptr;
  uint64_t lastUse = 0;
  bool opaque = false;  // every pixel has full alpha
};

struct SdlRenderTarget::TextureSlot {
  SdlRenderTarget* owner = nullptr;
  SDL_Texture* texture = nullptr;
  uint64_t version = 0;
  int width = 0, height = 0;
  bool opaque = false;  // every pixel has full alpha
  std::vector<PreparedCopy> prepared;

  void dropPrepared() {
    for (PreparedCopy& p : prepared) SDL_DestroyTexture(p.texture);
    prepared.clear();
  }
};

namespace {

void releaseSlot(void* handle);

SdlRenderTarget::TextureSlot* slotOf(Texture2D* texture) {
  return static_cast<SdlRenderTarget::TextureSlot*>(texture->backendHandle);
}

}  // namespace

SdlRenderTarget::~SdlRenderTarget() { detach(); }

void SdlRenderTarget::attach(SDL_Renderer* renderer) {
  renderer_ = renderer;
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderTarget::detach() {
  for (TextureSlot* slot : slots_) {
    slot->dropPrepared();
    if (slot->texture) SDL_DestroyTexture(slot->texture);
    slot->texture = nullptr;
    slot->owner = nullptr;
  }
  slots_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

int SdlRenderTarget::pixelWidth() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderTarget::pixelHeight() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderTarget::clear(const Color4B& color) {
  if (!renderer_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderTarget::clearRect(const Color4B& color, const PixelRect& rect) {
  if (!renderer_ || rect.w <= 0 || rect.h <= 0) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRect(renderer_, &r);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderTarget::setClipRect(const PixelRect* rect) {
  if (!renderer_) return;
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
  // An empty clip must hide everything; SDL treats a zero-size rect as "no clip".
  if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

namespace {

bool allOpaque(const uint8_t* rgba, size_t pixels) {
  for (size_t i = 0; i < pixels; ++i) {
    if (rgba[i * 4 + 3] != 255) return false;
  }
  return true;
}

// Blending an opaque source gives the source itself: copied without blending, which is
// much cheaper on the software renderer.
SDL_BlendMode blendFor(BlendMode blend, bool opaque) {
  if (blend == BlendMode::Alpha && opaque) return SDL_BLENDMODE_NONE;
  switch (blend) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    default: return SDL_BLENDMODE_BLEND;
  }
}

}  // namespace

static SDL_BlendMode sdlBlend(BlendMode blend) {
  switch (blend) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    default: return SDL_BLENDMODE_BLEND;
  }
}

namespace {

bool sameVertex(const BackendVertex& a, const BackendVertex& b) {
  return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v;
}

// SDL's software renderer draws two triangles that make an upright rectangle as a
// rectangle copy, which loses a texture turned by a quarter (u running along y). Such
// quads (c0 c1 c2, c0 c2 c3) are found here and sent as four triangles around the centre.
bool turnedUprightQuad(const BackendVertex* q) {
  if (!sameVertex(q[0], q[3]) || !sameVertex(q[2], q[4])) return false;
  const BackendVertex* k[4] = {&q[0], &q[1], &q[2], &q[5]};
  bool turned = false;
  for (int i = 0; i < 4; ++i) {
    const BackendVertex& a = *k[i];
    const BackendVertex& b = *k[(i + 1) % 4];
    bool vertical = std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) >= 0.5f;
    bool horizontal = std::fabs(a.y - b.y) < 0.5f && std::fabs(a.x - b.x) >= 0.5f;
    if (!vertical && !horizontal) return false;  // not an upright rectangle
    turned = turned || (vertical && std::fabs(a.u - b.u) > 1e-6f) || (horizontal && std::fabs(a.v - b.v) > 1e-6f);
  }
  return turned;
}

void appendAsFan(const BackendVertex* q, std::vector<BackendVertex>& out) {
  const BackendVertex* k[4] = {&q[0], &q[1], &q[2], &q[5]};
  BackendVertex c;
  int r = 0, g = 0, b = 0, a = 0;
  for (const BackendVertex* v : k) {
    c.x += v->x / 4; c.y += v->y / 4; c.u += v->u / 4; c.v += v->v / 4;
    r += v->color.r; g += v->color.g; b += v->color.b; a += v->color.a;
  }
  c.color = Color4B(static_cast<uint8_t>(r / 4), static_cast<uint8_t>(g / 4), static_cast<uint8_t>(b / 4),
                    static_cast<uint8_t>(a / 4));
  for (int i = 0; i < 4; ++i) {
    out.push_back(c);
    out.push_back(*k[i]);
    out.push_back(*k[(i + 1) % 4]);
  }
}

// An upright quad of one colour whose texture is mapped without shear (any quarter
// turn, mirrored or not): drawn as a rectangle copy, much cheaper on the software
// renderer than triangles. Fills the copy's target and source rectangles, its
// clockwise angle and mirroring.
struct UprightCopy {
  SDL_FRect dst{};
  SDL_Rect src{};
  double angle = 0;
  int flip = SDL_FLIP_NONE;
};

const BackendVertex* cornerWithUV(const BackendVertex* const k[4], float u, float v) {
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(k[i]->u - u) < 1e-6f && std::fabs(k[i]->v - v) < 1e-6f) return k[i];
  }
  return nullptr;
}

bool uprightCopy(const BackendVertex* q, int texW, int texH, UprightCopy& out) {
  if (!sameVertex(q[0], q[3]) || !sameVertex(q[2], q[4])) return false;
  const BackendVertex* const k[4] = {&q[0], &q[1], &q[2], &q[5]};
  float x0 = k[0]->x, x1 = k[0]->x, y0 = k[0]->y, y1 = k[0]->y;
  float u0 = k[0]->u, u1 = k[0]->u, v0 = k[0]->v, v1 = k[0]->v;
  for (int i = 0; i < 4; ++i) {
    const BackendVertex& a = *k[i];
    const BackendVertex& b = *k[(i + 1) % 4];
    bool vertical = std::fabs(a.x - b.x) < 1e-3f, horizontal = std::fabs(a.y - b.y) < 1e-3f;
    if (vertical == horizontal || !(a.color == q[0].color)) return false;
    x0 = std::min(x0, a.x); x1 = std::max(x1, a.x); y0 = std::min(y0, a.y); y1 = std::max(y1, a.y);
    u0 = std::min(u0, a.u); u1 = std::max(u1, a.u); v0 = std::min(v0, a.v); v1 = std::max(v1, a.v);
  }
  // Where the image's top-left, top-right and bottom-left corners landed.
  const BackendVertex* tl = cornerWithUV(k, u0, v0);
  const BackendVertex* tr = cornerWithUV(k, u1, v0);
  const BackendVertex* bl = cornerWithUV(k, u0, v1);
  if (!tl || !tr || !bl || x1 - x0 <= 0 || y1 - y0 <= 0) return false;
  auto sign = [](float d) { return d > 1e-3f ? 1 : d < -1e-3f ? -1 : 0; };
  int ax = sign(tr->x - tl->x), ay = sign(tr->y - tl->y);  // the image's x axis on screen
  int bx = sign(bl->x - tl->x), by = sign(bl->y - tl->y);  // its y axis
  if (std::abs(ax) + std::abs(ay) != 1 || std::abs(bx) + std::abs(by) != 1) return false;
  out.angle = ax == 1 ? 0 : ay == 1 ? 90 : ax == -1 ? 180 : 270;
  // Unmirrored, the y axis is the x axis turned a quarter clockwise (y down).
  out.flip = (bx == -ay && by == ax) ? SDL_FLIP_NONE : SDL_FLIP_VERTICAL;
  float w = x1 - x0, h = y1 - y0, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  bool quarter = out.angle == 90 || out.angle == 270;
  out.dst = quarter ? SDL_FRect{cx - h / 2, cy - w / 2, h, w} : SDL_FRect{x0, y0, w, h};
  out.src = SDL_Rect{static_cast<int>(std::lround(u0 * texW)), static_cast<int>(std::lround(v0 * texH)),
                     static_cast<int>(std::lround((u1 - u0) * texW)), static_cast<int>(std::lround((v1 - v0) * texH))};
  return out.src.w > 0 && out.src.h > 0;
}

}  // namespace

namespace {

// The rectangle between its rounded edges, as prepared copies are placed, so that
// pieces meeting at a fractional edge (a nine-slice) land on the same pixel row.
SDL_FRect snappedEdges(const SDL_FRect& r) {
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  return SDL_FRect{x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

}  // namespace

bool SdlRenderTarget::drawAsCopy(const BackendVertex* q, Texture2D* source, SDL_Texture* texture, BlendMode blend) {
  UprightCopy copy;
  if (!uprightCopy(q, source->width(), source->height(), copy)) return false;
  if (prepareCopies_ && copy.angle == 0 && copy.flip == SDL_FLIP_NONE &&
      drawPrepared(source, copy.src, copy.dst, q[0].color, blend)) {
    return true;
  }
  // Turned or mirrored copies without blending take a slower masked path in SDL.
  bool plain = copy.angle == 0 && copy.flip == SDL_FLIP_NONE;
  if (plain) copy.dst = snappedEdges(copy.dst);
  SDL_SetTextureBlendMode(texture, blendFor(blend, plain && slotOf(source)->opaque && q[0].color.a == 255));
  SDL_SetTextureColorMod(texture, q[0].color.r, q[0].color.g, q[0].color.b);
  SDL_SetTextureAlphaMod(texture, q[0].color.a);
  SDL_RenderCopyExF(renderer_, texture, &copy.src, &copy.dst, copy.angle, nullptr,
                    static_cast<SDL_RendererFlip>(copy.flip));
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, sdlBlend(blend));
  return true;
}

namespace {

constexpr size_t kPreparedPerTexture = 32;
constexpr int kMaxPreparedPixels = 2048 * 2048;

bool isWhite(const Color4B& c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

}  // namespace

// Scaled or tinted copies on the software renderer take SDL's slow blitters, and a
// scaled copy cut by a clip samples its source differently from an uncut one. A copy
// scaled and tinted once ahead (kept per texture, the least recently used dropped) is
// drawn as a plain copy instead: fast, and the same pixels however it is clipped.
bool SdlRenderTarget::drawPrepared(Texture2D* source, const SDL_Rect& src, const SDL_FRect& dst,
                                   const Color4B& color, BlendMode blend) {
  // The edges are rounded, not the size: pieces that meet (a nine-slice) stay joined.
  const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
  const int w = static_cast<int>(std::lround(dst.x + dst.w)) - x0;
  const int h = static_cast<int>(std::lround(dst.y + dst.h)) - y0;
  const bool scaled = w != src.w || h != src.h;
  if ((!scaled && isWhite(color)) || w <= 0 || h <= 0 || w * h > kMaxPreparedPixels) return false;
  TextureSlot* slot = slotOf(source);
  if (!slot) return false;
  PreparedCopy* found = nullptr;
  for (PreparedCopy& p : slot->prepared) {
    if (p.width == w && p.height == h && p.color == color && p.src.x == src.x && p.src.y == src.y &&
        p.src.w == src.w && p.src.h == src.h) {
      found = &p;
    }
  }
  if (!found) {
    bool opaque = false;
    SDL_Texture* made = prepareCopy(source, src, w, h, color, opaque);
    if (!made) return false;
    if (slot->prepared.size() >= kPreparedPerTexture) {
      auto oldest = std::min_element(slot->prepared.begin(), slot->prepared.end(),
                                     [](const PreparedCopy& a, const PreparedCopy& b) { return a.lastUse < b.lastUse; });
      SDL_DestroyTexture(oldest->texture);
      slot->prepared.erase(oldest);
    }
    slot->prepared.push_back(PreparedCopy{src, w, h, color, made, 0, opaque});
    found = &slot->prepared.back();
  }
  found->lastUse = ++useClock_;
  SDL_SetTextureBlendMode(found->texture, blendFor(blend, found->opaque));
  SDL_Rect target{x0, y0, w, h};
  SDL_RenderCopy(renderer_, found->texture, nullptr, &target);
  return true;
}

SDL_Texture* SdlRenderTarget::prepareCopy(Texture2D* source, const SDL_Rect& src, int w, int h, const Color4B& color,
                                          bool& opaque) {
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(source->pixels().data()), source->width(),
                                                         source->height(), 32, source->width() * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* made = nullptr;
  if (from && to) {
    // Copied without blending: SDL scales and tints the pixels as its copy would.
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(from, color.r, color.g, color.b);
    SDL_SetSurfaceAlphaMod(from, color.a);
    SDL_Rect area = src;
    bool ok = (src.w == w && src.h == h) ? SDL_BlitSurface(from, &area, to, nullptr) == 0
                                         : SDL_BlitScaled(from, &area, to, nullptr) == 0;
    if (ok) {
      made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
      if (made) SDL_UpdateTexture(made, nullptr, to->pixels, to->pitch);
      opaque = true;
      const uint8_t* bytes = static_cast<const uint8_t*>(to->pixels);
      for (int y = 0; y < h && opaque; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(bytes + static_cast<size_t>(y) * to->pitch);
        for (int x = 0; x < w; ++x) {
          if ((row[x] >> 24) != 0xFF) {
            opaque = false;
            break;
          }
        }
      }
    }
  }
  if (from) SDL_FreeSurface(from);
  if (to) SDL_FreeSurface(to);
  return made;
}

const BackendVertex* SdlRenderTarget::withoutTurnedQuads(const BackendVertex* vertices, int& count) {
  if (count % 6 != 0) return vertices;
  bool any = false;
  for (int i = 0; i < count && !any; i += 6) any = turnedUprightQuad(vertices + i);
  if (!any) return vertices;
  rewritten_.clear();
  for (int i = 0; i < count; i += 6) {
    if (turnedUprightQuad(vertices + i)) appendAsFan(vertices + i, rewritten_);
    else rewritten_.insert(rewritten_.end(), vertices + i, vertices + i + 6);
  }
  count = static_cast<int>(rewritten_.size());
  return rewritten_.data();
}

void SdlRenderTarget::drawTriangles(const BackendVertex* vertices, int count, Texture2D* texture, BlendMode blend) {
  if (!renderer_ || !vertices || count < 3) return;
  count -= count % 3;
  SDL_Texture* sdlTexture = texture ? textureFor(texture) : nullptr;
  if (texture && !sdlTexture) return;
  if (sdlTexture) SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
  else SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  if (!sdlTexture && count == 6 && drawAsFill(vertices, blend)) return;
  if (!sdlTexture || count % 6 != 0) {
    drawGeometry(vertices, count, sdlTexture);
    return;
  }
  // A list of quads (a nine-slice, a tiled image): each upright one is a copy, the rest
  // triangles, in their order.
  int pending = 0;  // quads not drawn yet that need triangles, from `first`
  const BackendVertex* first = vertices;
  for (int i = 0; i < count; i += 6) {
    if (drawAsCopy(vertices + i, texture, sdlTexture, blend)) {
      if (pending) drawGeometry(first, pending, sdlTexture);
      pending = 0;
      first = vertices + i + 6;
    } else {
      pending += 6;
    }
  }
  if (pending) drawGeometry(first, pending, sdlTexture);
}

// An upright rectangle of one colour is a rectangle fill: the software renderer fills
// triangles pixel by pixel, many times slower.
bool SdlRenderTarget::drawAsFill(const BackendVertex* q, BlendMode blend) {
  if (!sameVertex(q[0], q[3]) || !sameVertex(q[2], q[4])) return false;
  const BackendVertex* const k[4] = {&q[0], &q[1], &q[2], &q[5]};
  float x0 = k[0]->x, x1 = k[0]->x, y0 = k[0]->y, y1 = k[0]->y;
  for (int i = 0; i < 4; ++i) {
    const BackendVertex& a = *k[i];
    const BackendVertex& b = *k[(i + 1) % 4];
    bool vertical = std::fabs(a.x - b.x) < 1e-3f, horizontal = std::fabs(a.y - b.y) < 1e-3f;
    if (vertical == horizontal || !(a.color == q[0].color)) return false;
    x0 = std::min(x0, a.x); x1 = std::max(x1, a.x); y0 = std::min(y0, a.y); y1 = std::max(y1, a.y);
  }
  const Color4B& c = q[0].color;
  SDL_SetRenderDrawBlendMode(renderer_, blendFor(blend, c.a == 255));
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderFillRectF(renderer_, &rect);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return true;
}

void SdlRenderTarget::drawGeometry(const BackendVertex* vertices, int count, SDL_Texture* sdlTexture) {
  if (sdlTexture) vertices = withoutTurnedQuads(vertices, count);
  const int stride = static_cast<int>(sizeof(BackendVertex));
  const char* base = reinterpret_cast<const char*>(vertices);
  SDL_RenderGeometryRaw(renderer_, sdlTexture,
                        reinterpret_cast<const float*>(base + offsetof(BackendVertex, x)), stride,
                        reinterpret_cast<const SDL_Color*>(base + offsetof(BackendVertex, color)), stride,
                        sdlTexture ? reinterpret_cast<const float*>(base + offsetof(BackendVertex, u)) : nullptr,
                        stride, count, nullptr, 0, 0);
}

bool SdlRenderTarget::readPixels(std::vector<uint8_t>& rgba) {
  if (!renderer_) return false;
  int w = pixelWidth(), h = pixelHeight();
  if (w <= 0 || h <= 0) return false;
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  SDL_RenderSetClipRect(renderer_, nullptr);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

void SdlRenderTarget::forgetSlot(TextureSlot* slot) {
  slot->dropPrepared();
  if (slot->texture) SDL_DestroyTexture(slot->texture);
  slot->texture = nullptr;
  slot->owner = nullptr;
  slots_.erase(slot);
}

SDL_Texture* SdlRenderTarget::textureFor(Texture2D* texture) {
  TextureSlot* slot = slotOf(texture);
  if (slot && slot->owner != this) {
    // Made by another renderer (or one that is gone): start again here.
    releaseSlot(slot);
    texture->backendHandle = nullptr;
    slot = nullptr;
  }
  if (!slot) {
    slot = new TextureSlot();
    slot->owner = this;
    texture->backendHandle = slot;
    texture->backendRelease = releaseSlot;
    slots_.insert(slot);
  }
  if (!slot->texture || slot->version != texture->version) {
    if (!upload(slot, texture)) return nullptr;
  }
  return slot->texture;
}

bool SdlRenderTarget::upload(TextureSlot* slot, Texture2D* texture) {
  const int w = texture->width(), h = texture->height();
  if (w <= 0 || h <= 0 || texture->pixels().size() < static_cast<size_t>(w) * h * 4) return false;
  slot->dropPrepared();
  if (slot->texture && (slot->width != w || slot->height != h)) {
    SDL_DestroyTexture(slot->texture);
    slot->texture = nullptr;
  }
  if (!slot->texture) {
    slot->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!slot->texture) {
      logError("render", "cannot create a %dx%d texture: %s", w, h, SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot->texture, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    slot->width = w;
    slot->height = h;
  }
  // Textures are kept in the target's own format: copies then need no swizzling.
  converted_.resize(static_cast<size_t>(w) * h * 4);
  if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture->pixels().data(), w * 4, SDL_PIXELFORMAT_ARGB8888,
                        converted_.data(), w * 4) != 0) {
    logError("render", "cannot convert a %dx%d texture: %s", w, h, SDL_GetError());
    return false;
  }
  SDL_UpdateTexture(slot->texture, nullptr, converted_.data(), w * 4);
  slot->opaque = allOpaque(texture->pixels().data(), static_cast<size_t>(w) * h);
  slot->version = texture->version;
  ++uploads_;
  return true;
}

namespace {

void releaseSlot(void* handle) {
  auto* slot = static_cast<SdlRenderTarget::TextureSlot*>(handle);
  if (!slot) return;
  if (slot->owner) slot->owner->forgetSlot(slot);
  delete slot;
}

}  // namespace

}  // namespace engine
