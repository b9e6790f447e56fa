#include "engine/render/sdl_render_target.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/platform/texture2d.h"
#include "engine/render/slanted_quad.h"

namespace engine {

// A copy of part of a texture already scaled to the size it is drawn at, turned as it is
// drawn and tinted by the colour it is drawn with, so that drawing it is a plain copy.
struct PreparedCopy {
  SDL_Rect src{};
  int width = 0, height = 0;
  int turn = 0;  // degrees clockwise, plus 1000 when mirrored
  Color4B color;
  SDL_Texture* texture = nullptr;
  uint64_t lastUse = 0;
  bool opaque = false;  // every pixel has full alpha
  bool slanted = false;  // made from a slanted quad (shape), not an upright copy
  SlantedQuad shape;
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

// Runs after the subclass destructor, so a subclass that owns the window or surface under the
// renderer must call detach() itself before freeing it.
SdlRenderTarget::~SdlRenderTarget() { detach(); }

// Takes ownership of the renderer. Null is accepted and leaves isReady() false.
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
  if (scratch_) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
  scratchW_ = scratchH_ = 0;
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = nullptr;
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
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderTarget::clearRect(const Color4B& color, const PixelRect& rect) {
  if (!renderer_ || rect.w <= 0 || rect.h <= 0) return;
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRect(renderer_, &r);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderTarget::setClipRect(const PixelRect* rect) {
  if (!renderer_) return;
  clip_.reset();
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  clip_ = PixelRect{rect->x, rect->y, std::max(rect->w, 0), std::max(rect->h, 0)};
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
  // In the order c0 c1 c2, c0 c2 c3 the diagonal's ends appear twice, at 0 and 3 and at 2 and 4.
  // Six vertices without that pattern are not such a quad.
  if (!sameVertex(q[0], q[3]) || !sameVertex(q[2], q[4])) return false;
  // The corners in ring order, so that k[i] and k[(i + 1) % 4] are the ends of one edge.
  const BackendVertex* k[4] = {&q[0], &q[1], &q[2], &q[5]};
  bool turned = false;
  for (int i = 0; i < 4; ++i) {
    const BackendVertex& a = *k[i];
    const BackendVertex& b = *k[(i + 1) % 4];
    // Half a pixel of slant is tolerated. An edge shorter than that in both directions is neither
    // vertical nor horizontal, and the quad is left as it is.
    bool vertical = std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) >= 0.5f;
    bool horizontal = std::fabs(a.y - b.y) < 0.5f && std::fabs(a.x - b.x) >= 0.5f;
    if (!vertical && !horizontal) return false;  // not an upright rectangle
    // In an unturned image u is constant along vertical edges and v along horizontal ones. An edge
    // from (0, 0) to (0, 10) whose u goes from 0 to 1 therefore marks a quarter turn.
    turned = turned || (vertical && std::fabs(a.u - b.u) > 1e-6f) || (horizontal && std::fabs(a.v - b.v) > 1e-6f);
  }
  return turned;
}

// Turns the 6 vertices into 12: centre, corner, next corner, four times. Each triangle has one
// outer edge and two slanted ones, so no pair forms an upright rectangle. The centre averages
// position, texture coordinates and colour.
void appendAsFan(const BackendVertex* q, std::vector<BackendVertex>& out) {
  const BackendVertex* k[4] = {&q[0], &q[1], &q[2], &q[5]};
  BackendVertex c;
  int r = 0, g = 0, b = 0, a = 0;
  for (const BackendVertex* v : k) {
    c.x += v->x / 4; c.y += v->y / 4; c.u += v->u / 4; c.v += v->v / 4;
    // Summed as int because four channels of 255 reach 1020, too much for a byte.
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
  // On screen: the covered box, and the image's axes (unit steps) from its top-left corner.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int ax = 1, ay = 0, bx = 0, by = 1;
  bool topLeftRight = false, topLeftBottom = false;  // where that corner is in the box
};

// Null when no corner carries this pair, which is how a sheared or oddly turned mapping shows up.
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
  out.x0 = x0; out.y0 = y0; out.x1 = x1; out.y1 = y1;
  out.ax = ax; out.ay = ay; out.bx = bx; out.by = by;
  out.topLeftRight = tl->x > cx;
  out.topLeftBottom = tl->y > cy;
  return out.src.w > 0 && out.src.h > 0;
}

constexpr size_t kPreparedPerTexture = 64;
constexpr int kMaxPreparedPixels = 2048 * 2048;
// Slanted quads up to about a card's size: a large one (a turned screen) changes every
// frame it moves and is mostly cut by the changed rectangles, which triangles fill
// only where they reach.
constexpr int kMaxSlantedPixels = 192 * 192;

bool isWhite(const Color4B& c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// The copy's pixels as they land on screen, in a w x h ARGB8888 box: each pixel takes
// the source texel under its centre (nearest), multiplied by the colour as SDL's
// modulated copy does. True when every pixel has full alpha. The image's axes lie along
// the box's, so a texel's column comes from the pixel's column or row alone (and its row
// from the other): both found once per column and per row.
bool renderCopyPixels(const Texture2D& source, const UprightCopy& copy, int w, int h, const Color4B& c,
                      std::vector<uint32_t>& out) {
  out.resize(static_cast<size_t>(w) * h);
  const int texW = source.width();
  const uint8_t* texels = source.pixels().data();
  // Screen lengths of the image's x and y axes.
  const float lenX = copy.ax != 0 ? static_cast<float>(w) : static_cast<float>(h);
  const float lenY = copy.bx != 0 ? static_cast<float>(w) : static_cast<float>(h);
  const float originX = copy.topLeftRight ? static_cast<float>(w) : 0.0f;
  const float originY = copy.topLeftBottom ? static_cast<float>(h) : 0.0f;
  auto texelX = [&](float u) { return copy.src.x + std::clamp(static_cast<int>(u * copy.src.w), 0, copy.src.w - 1); };
  auto texelY = [&](float v) { return copy.src.y + std::clamp(static_cast<int>(v * copy.src.h), 0, copy.src.h - 1); };
  // Texel offsets (in texels) that a pixel's column and its row contribute.
  std::vector<size_t> byColumn(static_cast<size_t>(w)), byRow(static_cast<size_t>(h));
  for (int x = 0; x < w; ++x) {
    const float rx = x + 0.5f - originX;
    byColumn[x] = (copy.ax != 0 ? static_cast<size_t>(texelX(rx * copy.ax / lenX)) : 0) +
                  (copy.bx != 0 ? static_cast<size_t>(texelY(rx * copy.bx / lenY)) * texW : 0);
  }
  for (int y = 0; y < h; ++y) {
    const float ry = y + 0.5f - originY;
    byRow[y] = (copy.ay != 0 ? static_cast<size_t>(texelX(ry * copy.ay / lenX)) : 0) +
               (copy.by != 0 ? static_cast<size_t>(texelY(ry * copy.by / lenY)) * texW : 0);
  }
  const bool white = isWhite(c);
  uint32_t alphas = 0xFF;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = out.data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      const uint8_t* t = texels + (byRow[y] + byColumn[x]) * 4;
      uint32_t r = t[0], g = t[1], b = t[2], a = t[3];
      if (!white) r = r * c.r / 255u, g = g * c.g / 255u, b = b * c.b / 255u, a = a * c.a / 255u;
      alphas &= a;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return alphas == 0xFF;
}

}  // namespace

namespace {

// The rectangle between its rounded edges.
SDL_FRect snappedEdges(const SDL_FRect& r) {
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  return SDL_FRect{x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

}  // namespace

struct SdlRenderTarget::CopyPlan {
  UprightCopy copy;
};

bool SdlRenderTarget::drawAsCopy(const BackendVertex* q, Texture2D* source, SDL_Texture* texture, BlendMode blend) {
  CopyPlan plan;
  UprightCopy& copy = plan.copy;
  if (!uprightCopy(q, source->width(), source->height(), copy)) return false;
  const bool plain = copy.angle == 0 && copy.flip == SDL_FLIP_NONE;
  const bool unscaled = std::lround(copy.dst.w) == copy.src.w && std::lround(copy.dst.h) == copy.src.h;
  if (prepareCopies_ && !(plain && unscaled && isWhite(q[0].color)) && drawPrepared(source, plan, q[0].color, blend)) {
    return true;
  }
  // Placed between rounded edges as prepared copies are, so that pieces meeting at a
  // fractional edge (a nine-slice's unscaled corner beside its stretched side) join.
  if (plain) copy.dst = snappedEdges(copy.dst);
  // Turned or mirrored copies without blending take a slower masked path in SDL.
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

// Scaled, turned or tinted copies on the software renderer take SDL's slow blitters
// (turned ones a temporary surface each time), and a scaled copy cut by a clip samples
// its source differently from an uncut one. The copy made once as it lands on screen
// (kept per texture, the least recently used dropped) is drawn as a plain copy instead:
// fast, and the same pixels however it is clipped.
bool SdlRenderTarget::drawPrepared(Texture2D* source, const CopyPlan& plan, const Color4B& color, BlendMode blend) {
  const UprightCopy& copy = plan.copy;
  const int left = static_cast<int>(std::lround(copy.x0)), top = static_cast<int>(std::lround(copy.y0));
  const int w = static_cast<int>(std::lround(copy.x1)) - left, h = static_cast<int>(std::lround(copy.y1)) - top;
  if (w <= 0 || h <= 0 || w * h > kMaxPreparedPixels) return false;
  TextureSlot* slot = slotOf(source);
  if (!slot) return false;
  const int turn = static_cast<int>(copy.angle) + (copy.flip == SDL_FLIP_NONE ? 0 : 1000);
  PreparedCopy* found = nullptr;
  for (PreparedCopy& p : slot->prepared) {
    if (!p.slanted && p.width == w && p.height == h && p.turn == turn && p.color == color && p.src.x == copy.src.x &&
        p.src.y == copy.src.y && p.src.w == copy.src.w && p.src.h == copy.src.h) {
      found = &p;
    }
  }
  if (!found) {
    PreparedCopy made;
    made.src = copy.src;
    made.width = w;
    made.height = h;
    made.turn = turn;
    made.color = color;
    made.opaque = renderCopyPixels(*source, copy, w, h, color, prepared_);
    found = keepPrepared(slot, made);
    if (!found) return false;
  }
  drawPreparedAt(*found, left, top, blend);
  return true;
}

// A small slanted quad on the software renderer is drawn as a blended copy of its pixels
// made once: SDL fills triangles pixel by pixel, many times slower. Opaque drawing would
// also copy the transparent corners of the box, so it keeps the triangles.
bool SdlRenderTarget::drawSlanted(const BackendVertex* q, Texture2D* source, BlendMode blend) {
  if (!prepareCopies_ || blend == BlendMode::Opaque) return false;
  SlantedQuad shape;
  int left = 0, top = 0;
  if (!slantedQuadOf(q, source->width(), source->height(), shape, left, top)) return false;
  if (shape.width * shape.height > kMaxSlantedPixels) return drawSlantedInClip(source, shape, left, top, q[0].color, blend);
  TextureSlot* slot = slotOf(source);
  if (!slot) return false;
  const Color4B& color = q[0].color;
  PreparedCopy* found = nullptr;
  for (PreparedCopy& p : slot->prepared) {
    if (p.slanted && p.color == color && p.shape == shape) found = &p;
  }
  if (!found) {
    PreparedCopy made;
    made.width = shape.width;
    made.height = shape.height;
    made.color = color;
    made.slanted = true;
    made.shape = shape;
    rasterSlantedQuad(source->pixels().data(), source->width(), shape, color, prepared_);
    found = keepPrepared(slot, made);
    if (!found) return false;
  }
  drawPreparedAt(*found, left, top, blend);
  return true;
}

// A large slanted quad (a turned screen, mostly cut by the clip) is made each time for
// the part of its box inside the clip only, into one scratch texture.
bool SdlRenderTarget::drawSlantedInClip(Texture2D* source, const SlantedQuad& shape, int left, int top,
                                        const Color4B& color, BlendMode blend) {
  int x0 = left, y0 = top, x1 = left + shape.width, y1 = top + shape.height;
  const PixelRect view = clip_ ? *clip_ : PixelRect{0, 0, pixelWidth(), pixelHeight()};
  x0 = std::max(x0, view.x); y0 = std::max(y0, view.y);
  x1 = std::min(x1, view.x + view.w); y1 = std::min(y1, view.y + view.h);
  x0 = std::max(x0, 0); y0 = std::max(y0, 0);
  x1 = std::min(x1, pixelWidth()); y1 = std::min(y1, pixelHeight());
  if (x1 <= x0 || y1 <= y0) return true;  // nothing of it shows
  const PixelRect window{x0 - left, y0 - top, x1 - x0, y1 - y0};
  if (window.w * window.h > kMaxPreparedPixels) return false;
  if (!scratch_ || scratchW_ < window.w || scratchH_ < window.h) {
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratchW_ = std::max(scratchW_, window.w);
    scratchH_ = std::max(scratchH_, window.h);
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, scratchW_, scratchH_);
    if (!scratch_) {
      scratchW_ = scratchH_ = 0;
      return false;
    }
  }
  const bool opaque = rasterSlantedQuad(source->pixels().data(), source->width(), shape, color, prepared_, &window);
  const SDL_Rect part{0, 0, window.w, window.h};
  SDL_UpdateTexture(scratch_, &part, prepared_.data(), window.w * 4);
  SDL_SetTextureBlendMode(scratch_, blendFor(blend, opaque));
  const SDL_Rect target{x0, y0, window.w, window.h};
  SDL_RenderCopy(renderer_, scratch_, &part, &target);
  return true;
}

// Makes the copy's texture from prepared_ and keeps it in the slot (the least recently
// used dropped past the limit).
PreparedCopy* SdlRenderTarget::keepPrepared(TextureSlot* slot, PreparedCopy made) {
  made.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, made.width, made.height);
  if (!made.texture) return nullptr;
  SDL_UpdateTexture(made.texture, nullptr, prepared_.data(), made.width * 4);
  if (slot->prepared.size() >= kPreparedPerTexture) {
    auto oldest = std::min_element(slot->prepared.begin(), slot->prepared.end(),
                                   [](const PreparedCopy& a, const PreparedCopy& b) { return a.lastUse < b.lastUse; });
    SDL_DestroyTexture(oldest->texture);
    slot->prepared.erase(oldest);
  }
  slot->prepared.push_back(made);
  return &slot->prepared.back();
}

void SdlRenderTarget::drawPreparedAt(PreparedCopy& copy, int left, int top, BlendMode blend) {
  copy.lastUse = ++useClock_;
  SDL_SetTextureBlendMode(copy.texture, blendFor(blend, copy.opaque));
  SDL_Rect target{left, top, copy.width, copy.height};
  SDL_RenderCopy(renderer_, copy.texture, nullptr, &target);
}

// Returns the caller's array when nothing needs rewriting, otherwise rewritten_ with `count`
// updated; that array holds only until the next rewrite. One turned quad among two raises the
// count from 12 to 18.
const BackendVertex* SdlRenderTarget::withoutTurnedQuads(const BackendVertex* vertices, int& count) {
  if (count % 6 != 0) return vertices;
  bool any = false;
  // Looks before copying, so a batch without turned quads costs only the test.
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
    if (drawAsCopy(vertices + i, texture, sdlTexture, blend) || drawSlanted(vertices + i, texture, blend)) {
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
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

bool SdlRenderTarget::beginLayer(const Color4B& colour) {
  if (!renderer_ || !SDL_RenderTargetSupported(renderer_)) return false;
  const int w = pixelWidth(), h = pixelHeight();
  int lw = 0, lh = 0;
  if (layer_ && (SDL_QueryTexture(layer_, nullptr, nullptr, &lw, &lh) != 0 || lw != w || lh != h)) {
    SDL_DestroyTexture(layer_);
    layer_ = nullptr;
  }
  if (!layer_) {
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!layer_) return false;
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(renderer_, layer_) != 0) return false;
  clear(colour);
  return true;
}

void SdlRenderTarget::endLayer() {
  if (!renderer_) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderTarget::drawLayer() {
  if (!renderer_ || !layer_) return false;
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  return SDL_RenderCopy(renderer_, layer_, nullptr, nullptr) == 0;
}

void SdlRenderTarget::forgetSlot(TextureSlot* slot) {
  slot->dropPrepared();
  if (slot->texture) SDL_DestroyTexture(slot->texture);
  slot->texture = nullptr;
  slot->owner = nullptr;
  slots_.erase(slot);
}

// Null when the upload fails. The slot is kept, so the next draw tries again.
SDL_Texture* SdlRenderTarget::textureFor(Texture2D* texture) {
  TextureSlot* slot = slotOf(texture);
  if (slot && slot->owner != this) {
    // Made by another renderer (or one that is gone): start again here.
    releaseSlot(slot);
    // releaseSlot has deleted the slot, so both pointers are cleared and the next block makes a
    // new one.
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
  // Any difference in version counts, so a texture is uploaded once per change and not once per
  // draw.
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
  // Without an owner the SDL texture has already gone with its renderer, and only the slot's
  // memory is left to free.
  if (slot->owner) slot->owner->forgetSlot(slot);
  delete slot;
}

}  // namespace

}  // namespace engine
