// Executes a RenderQueue on a back end: maps design space (y up, e.g. 1280x720) to the
// back end's pixels (y down) in this one place, applies clip rectangles (already
// intersected by the queue) as pixel rectangles, and draws the triangle lists in order.
#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/render_backend.h"

namespace engine {

class FrameDiff;
class RenderQueue;

class QueueExecutor {
 public:
  explicit QueueExecutor(const Size& designSize = Size(1280, 720)) : design_(designSize) {}

  void setDesignSize(const Size& size) { design_ = size; }
  const Size& designSize() const { return design_; }
  // Draws the queue; with `limit`, nothing outside that pixel rectangle is touched, and
  // with `bounds` (the pixels each command may touch) commands outside it are skipped.
  void execute(const RenderQueue& queue, RenderBackend& backend, const PixelRect* limit = nullptr,
               const FrameDiff* bounds = nullptr);

  // Design point to back-end pixel (y flipped).
  static Vec2 toPixels(const Vec2& design, const Size& designSize, int pixelW, int pixelH);
  // Smallest pixel rectangle covering a design rectangle.
  static PixelRect toPixelRect(const Rect& design, const Size& designSize, int pixelW, int pixelH);

 private:
  Size design_;
  std::vector<BackendVertex> scratch_;
};

}  // namespace engine
