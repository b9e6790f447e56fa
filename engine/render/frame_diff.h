// Tells what a frame changes on screen: compares the draw commands of a frame with those
// of the frame drawn before it. Commands are equal when they draw the same triangles with
// the same texture pixels (pointer and version), blend and clip. The leading and
// trailing runs of equal commands leave their pixels as they were; only the commands
// between them can change pixels, inside their bounds: when both frames have as many
// commands, only those of them that differ; otherwise those left over when the two runs
// are matched in order (a command added or taken away leaves the rest matched). The answer is
// nothing changed, a few pixel rectangles (bounds that touch are merged), or everything
// (the first frame, a new size, a custom command whose effect cannot be known, or a
// change covering most of the screen).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/render_queue.h"
#include "engine/render/opaque_cover.h"
#include "engine/render/render_backend.h"

namespace engine {

class FrameDiff {
 public:
  enum class Change { None, Region, Full };
  static constexpr size_t kMaxRegions = 8;
  struct Result {
    Change change = Change::Full;
    std::vector<PixelRect> regions;  // for Region: the pixels that may differ
  };

  // Compares `queue` with the frame remembered last, then remembers `queue`.
  Result compare(const RenderQueue& queue, const Size& designSize, int pixelW, int pixelH);
  // The next compare answers Full and matches nothing.
  void forget() { valid_ = false; }
  // The next compare answers Full, still matching the frames' commands.
  void redrawWhole() { wholeNext_ = true; }
  static constexpr size_t kNone = static_cast<size_t>(-1);
  // For each command of the queue compared last, the identical command of the frame
  // before it that it was matched with, or kNone.
  const std::vector<size_t>& matched() const { return matched_; }
  // The pixels each command of the queue compared last may touch (empty for clips).
  PixelRect boundsOf(size_t command) const {
    return command < last_.drawn.size() ? last_.drawn[command].bounds : PixelRect();
  }
  // The pixels each command of the queue compared last surely fills with opaque pixels.
  // Found when first asked for (a frame that draws nothing needs none).
  PixelRect coverOf(size_t command) const;
  // The queue compared last has a custom command (whose pixels cannot be known).
  bool lastHadCustom() const { return last_.custom; }

 private:
  struct Drawn {
    RenderCommand::Type type = RenderCommand::Type::Triangles;
    const Texture2D* texture = nullptr;
    uint64_t version = 0;
    BlendMode blend = BlendMode::Alpha;
    bool clipped = false;
    Rect clip;  // the clip in force (triangles) or the one set (clip commands)
    size_t first = 0, count = 0;  // into the vertex list
    PixelRect bounds;  // pixels it may touch; empty for clip commands
    mutable PixelRect cover;  // pixels it surely fills opaquely; often empty
    mutable bool coverKnown = false;
  };
  struct Frame {
    std::vector<Drawn> drawn;
    std::vector<Vertex> vertices;
    bool custom = false;
  };

  void record(const RenderQueue& queue, const Size& designSize, int pixelW, int pixelH, Frame& out) const;
  static bool same(const Frame& a, const Drawn& da, const Frame& b, const Drawn& db);
  // The bounds of the commands of last_ [a0, a1) and next_ [b0, b1) left unmatched when
  // the two runs are matched in order, each command looked for a few commands ahead.
  void unmatched(size_t a0, size_t a1, size_t b0, size_t b1, std::vector<PixelRect>& changed);

  Frame last_, next_;
  mutable OpaqueTextures opaque_;
  bool valid_ = false;
  bool wholeNext_ = false;
  std::vector<size_t> matched_;
  Size design_;
  int pixelW_ = 0, pixelH_ = 0;
};

// The smallest rectangle holding both (an empty one holds nothing).
PixelRect unitePixelRects(const PixelRect& a, const PixelRect& b);
PixelRect intersectPixelRects(const PixelRect& a, const PixelRect& b);
// Unites rectangles that overlap or nearly touch, where the union draws little more than
// the two, until none are left to unite; more than `most` left are united into one.
std::vector<PixelRect> mergePixelRects(std::vector<PixelRect> rects, size_t most);

}  // namespace engine
