#include "engine/render/sdl_render_target.h"

#include <SDL.h>

#include <cmath>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/platform/texture2d.h"

namespace engine {

struct SdlRenderTarget::TextureSlot {
  SdlRenderTarget* owner = nullptr;
  SDL_Texture* texture = nullptr;
  uint64_t version = 0;
  int width = 0, height = 0;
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

}  // namespace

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
  if (texture) vertices = withoutTurnedQuads(vertices, count);
  SDL_Texture* sdlTexture = texture ? textureFor(texture) : nullptr;
  if (texture && !sdlTexture) return;
  if (sdlTexture) SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
  else SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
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
  if (slot->texture && (slot->width != w || slot->height != h)) {
    SDL_DestroyTexture(slot->texture);
    slot->texture = nullptr;
  }
  if (!slot->texture) {
    slot->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!slot->texture) {
      logError("render", "cannot create a %dx%d texture: %s", w, h, SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
    slot->width = w;
    slot->height = h;
  }
  SDL_UpdateTexture(slot->texture, nullptr, texture->pixels().data(), w * 4);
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
