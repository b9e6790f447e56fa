// The SDL_Renderer half shared by both SDL back ends: texture upload into the
// Texture2D back-end slot, triangle drawing through SDL_RenderGeometryRaw with
// alpha blending, clipping and read-back. Subclasses create the renderer (window or
// software surface) and call attach().
// A texture slot remembers the renderer that made it, so a texture drawn by two
// renderers (several offscreen surfaces in tests) is re-created for the second, and a
// renderer that goes away first destroys its SDL textures and leaves the slots empty.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "engine/render/render_backend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct PreparedCopy;
struct SlantedQuad;

class SdlRenderTarget : public RenderBackend {
 public:
  ~SdlRenderTarget() override;

  bool isReady() const override { return renderer_ != nullptr; }
  int pixelWidth() const override;
  int pixelHeight() const override;
  void clear(const Color4B& color) override;
  void clearRect(const Color4B& color, const PixelRect& rect) override;
  void setClipRect(const PixelRect* rect) override;
  void drawTriangles(const BackendVertex* vertices, int count, Texture2D* texture, BlendMode blend) override;
  bool readPixels(std::vector<uint8_t>& rgba) override;
  bool beginLayer(const Color4B& clear) override;
  void endLayer() override;
  bool drawLayer() override;

  struct TextureSlot;
  // Called when a texture that was drawn here goes away: frees its SDL texture.
  void forgetSlot(TextureSlot* slot);
  // Number of texture uploads so far (first uploads and re-uploads).
  int uploadCount() const { return uploads_; }

 protected:
  SdlRenderTarget() = default;
  void attach(SDL_Renderer* renderer);
  // Scaled textures are filtered linearly (the window) or take the nearest texel (the
  // software surface, where it is much cheaper).
  void setLinearFiltering(bool on) { linear_ = on; }
  // Scaled, turned or tinted upright copies and slanted quads are drawn from copies made
  // ahead as they land on screen (a software renderer, where scaling, turning, tinting
  // and triangles are slow).
  void setPrepareCopies(bool on) { prepareCopies_ = on; }
  // Destroys every SDL texture made here and the renderer itself.
  void detach();
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Texture* textureFor(Texture2D* texture);
  void drawGeometry(const BackendVertex* vertices, int count, SDL_Texture* texture);
  const BackendVertex* withoutTurnedQuads(const BackendVertex* vertices, int& count);
  bool drawAsCopy(const BackendVertex* quad, Texture2D* source, SDL_Texture* texture, BlendMode blend);
  struct CopyPlan;
  bool drawPrepared(Texture2D* source, const CopyPlan& plan, const Color4B& color, BlendMode blend);
  bool drawSlanted(const BackendVertex* quad, Texture2D* source, BlendMode blend);
  bool drawSlantedInClip(Texture2D* source, const SlantedQuad& shape, int left, int top, const Color4B& color,
                         BlendMode blend);
  PreparedCopy* keepPrepared(TextureSlot* slot, PreparedCopy made);
  void drawPreparedAt(PreparedCopy& copy, int left, int top, BlendMode blend);
  bool drawAsFill(const BackendVertex* quad, BlendMode blend);
  bool upload(TextureSlot* slot, Texture2D* texture);

  SDL_Renderer* renderer_ = nullptr;
  std::set<TextureSlot*> slots_;
  int uploads_ = 0;
  bool linear_ = false;
  bool prepareCopies_ = false;
  uint64_t useClock_ = 0;
  std::vector<BackendVertex> rewritten_;
  std::vector<uint8_t> converted_;
  std::vector<uint32_t> prepared_;
  std::optional<PixelRect> clip_;  // the clip set last, none: the whole target
  SDL_Texture* layer_ = nullptr;  // the kept layer, the target's size
  SDL_Texture* scratch_ = nullptr;  // large slanted quads, made each time
  int scratchW_ = 0, scratchH_ = 0;
};

}  // namespace engine
