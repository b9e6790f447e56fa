/*
 * Replays a render queue on a back end, turning design coordinates into pixels on the way. Given a
 * limit, drawing is clipped to that rectangle; given the frame's bounds, a first pass marks the
 * commands that later opaque ones hide, and the replay skips them. Bounds, filter and hidden marks
 * are all looked up by position in the queue, so they must describe the same queue.
 */
#include "engine/render/queue_executor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/render_queue.h"
#include "engine/render/frame_diff.h"

namespace engine {

// Design y points up and pixel y down, so y is flipped before scaling: on a 100 x 50 design shown
// at 200 x 100 pixels, (10, 40) becomes (20, 20). A design side that is not positive scales by 1,
// which avoids dividing by zero.
Vec2 QueueExecutor::toPixels(const Vec2& design, const Size& designSize, int pixelW, int pixelH) {
  float sx = designSize.width > 0 ? pixelW / designSize.width : 1.0f;
  float sy = designSize.height > 0 ? pixelH / designSize.height : 1.0f;
  return Vec2(design.x * sx, (designSize.height - design.y) * sy);
}

// Rounds outward so that partly touched pixels count: pixel edges 2.3 and 5.1 give x = 2 and w = 6
// - 2 = 4.
PixelRect QueueExecutor::toPixelRect(const Rect& design, const Size& designSize, int pixelW, int pixelH) {
  Vec2 topLeft = toPixels(Vec2(design.minX(), design.maxY()), designSize, pixelW, pixelH);
  Vec2 bottomRight = toPixels(Vec2(design.maxX(), design.minY()), designSize, pixelW, pixelH);
  PixelRect r;
  r.x = static_cast<int>(std::floor(topLeft.x));
  r.y = static_cast<int>(std::floor(topLeft.y));
  r.w = std::max(0, static_cast<int>(std::ceil(bottomRight.x)) - r.x);
  r.h = std::max(0, static_cast<int>(std::ceil(bottomRight.y)) - r.y);
  return r;
}

// One command has to cover the rectangle alone; two covers that fill it only together give false.
bool QueueExecutor::coveredWhole(const PixelRect& rect, const FrameDiff& bounds, size_t commands) {
  if (bounds.lastHadCustom()) return false;
  for (size_t i = 0; i < commands; ++i) {
    // A cover lies inside its command's bounds, which are cheaper to look at first.
    if (containsPixelRect(bounds.boundsOf(i), rect) && containsPixelRect(bounds.coverOf(i), rect)) return true;
  }
  return false;
}

void QueueExecutor::findHidden(const RenderQueue& queue, const PixelRect* limit, const FrameDiff& bounds,
                               const CommandFilter& filter) {
  const size_t count = queue.size();
  hidden_.assign(count, false);
  if (bounds.lastHadCustom()) return;  // a custom command may draw anything anywhere
  covers_.clear();
  for (size_t i = 0; i < count; ++i) {
    if (!filter.draws(i)) continue;  // only what is drawn here hides anything
    if (limit && intersectPixelRects(bounds.boundsOf(i), *limit).w <= 0) continue;
    PixelRect cover = bounds.coverOf(i);
    // Cover and touched area are both cut to the limit, so only what shows there counts: with a
    // limit spanning 0..10, a cover of 0..12 hides a command of 0..20 if it also covers its
    // height.
    if (limit) cover = intersectPixelRects(cover, *limit);
    if (cover.w > 0 && cover.h > 0) covers_.push_back(Cover{i, cover});
  }
  if (covers_.empty()) return;
  const std::vector<RenderCommand>& commands = queue.commands();
  for (size_t i = 0; i < count; ++i) {
    if (commands[i].type != RenderCommand::Type::Triangles) continue;
    PixelRect touched = bounds.boundsOf(i);
    if (limit) touched = intersectPixelRects(touched, *limit);
    if (touched.w <= 0 || touched.h <= 0) continue;
    for (const Cover& cover : covers_) {
      // Only a command later in the queue can hide this one; an earlier cover lies beneath it.
      if (cover.command > i && containsPixelRect(cover.rect, touched)) {
        hidden_[i] = true;
        break;
      }
    }
  }
}

void QueueExecutor::execute(const RenderQueue& queue, RenderBackend& backend, const PixelRect* limit,
                            const FrameDiff* bounds, const CommandFilter& filter) {
  const int pw = backend.pixelWidth(), ph = backend.pixelHeight();
  std::vector<PixelRect> clips;
  auto limited = [limit](PixelRect r) { return limit ? intersectPixelRects(r, *limit) : r; };
  if (limit) backend.setClipRect(limit);
  if (bounds) findHidden(queue, limit, *bounds, filter);
  const std::vector<RenderCommand>& commands = queue.commands();
  for (size_t index = 0; index < commands.size(); ++index) {
    const RenderCommand& command = commands[index];
    switch (command.type) {
      case RenderCommand::Type::Triangles: {
        // The filter and hidden marks apply to triangles alone; clip commands run regardless,
        // which keeps pushes and pops paired.
        if (!filter.draws(index) || (bounds && hidden_[index])) break;
        if (limit && bounds) {
          PixelRect touched = intersectPixelRects(bounds->boundsOf(index), *limit);
          if (touched.w <= 0 || touched.h <= 0) break;
        }
        scratch_.resize(command.vertices.size());
        for (size_t i = 0; i < command.vertices.size(); ++i) {
          const Vertex& in = command.vertices[i];
          Vec2 p = toPixels(in.position, design_, pw, ph);
          scratch_[i] = BackendVertex{p.x, p.y, in.color, in.u, in.v};
        }
        backend.drawTriangles(scratch_.data(), static_cast<int>(scratch_.size()), command.texture, command.blend);
        break;
      }
      case RenderCommand::Type::PushClip:
        clips.push_back(limited(toPixelRect(command.clip, design_, pw, ph)));
        backend.setClipRect(&clips.back());
        break;
      case RenderCommand::Type::PopClip:
        // A pop without a push is ignored, and the clip falls back to the limit, or to none.
        if (!clips.empty()) clips.pop_back();
        backend.setClipRect(clips.empty() ? limit : &clips.back());
        break;
      case RenderCommand::Type::Custom:
        if (command.custom) command.custom();
        break;
    }
  }
  // Clears a clip left by the limit or by an unpopped push, so it does not affect later drawing.
  if (!clips.empty() || limit) backend.setClipRect(nullptr);
}

}  // namespace engine
