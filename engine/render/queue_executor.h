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

// Which triangle commands an execution draws: all, or those whose mark is `marked`.
struct CommandFilter {
  const std::vector<bool>* marks = nullptr;
  bool marked = true;
  bool draws(size_t command) const {
    return !marks || (command < marks->size() && (*marks)[command] == marked);
  }
};

class QueueExecutor {
 public:
  explicit QueueExecutor(const Size& designSize = Size(1280, 720)) : design_(designSize) {}

  void setDesignSize(const Size& size) { design_ = size; }
  const Size& designSize() const { return design_; }
  // Draws the queue; with `limit`, nothing outside that pixel rectangle is touched, and
  // with `bounds` (the pixels each command may touch and surely covers) commands outside
  // it are skipped, and so are commands whose pixels a later opaque command covers.
  // With `filter`, only the triangle commands it names are drawn (clips all apply).
  void execute(const RenderQueue& queue, RenderBackend& backend, const PixelRect* limit = nullptr,
               const FrameDiff* bounds = nullptr, const CommandFilter& filter = CommandFilter());

  // True when a command of the queue `bounds` compared last fills the whole rectangle
  // with opaque pixels (what was there before cannot show).
  static bool coveredWhole(const PixelRect& rect, const FrameDiff& bounds, size_t commands);

  // Design point to back-end pixel (y flipped).
  static Vec2 toPixels(const Vec2& design, const Size& designSize, int pixelW, int pixelH);
  // Smallest pixel rectangle covering a design rectangle.
  static PixelRect toPixelRect(const Rect& design, const Size& designSize, int pixelW, int pixelH);

 private:
  // Marks in hidden_ the commands wholly under a later command's opaque cover.
  void findHidden(const RenderQueue& queue, const PixelRect* limit, const FrameDiff& bounds,
                  const CommandFilter& filter);

  Size design_;
  std::vector<BackendVertex> scratch_;
  struct Cover {
    size_t command;
    PixelRect rect;
  };
  std::vector<Cover> covers_;
  std::vector<bool> hidden_;
};

}  // namespace engine
