/*
 * Works out which pixels must be redrawn by comparing two recorded frames. record() flattens the
 * queue into next_, compare() matches it against last_ from both ends inwards, and the bounds of
 * commands without an equal are merged into a few regions. The frames are then swapped, so after
 * compare() last_ is the queue just given, and boundsOf(), coverOf() and matched_ all use its
 * command indexes.
 */
#include "engine/render/frame_diff.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/platform/texture2d.h"
#include "engine/render/queue_executor.h"

namespace engine {

namespace {

// A change larger than this share of the screen is drawn as a whole frame.
constexpr double kFullShare = 0.6;

// Exact comparison on purpose of equality: the slightest move or colour change makes the command a
// different one.
bool sameVertex(const Vertex& a, const Vertex& b) {
  return a.position == b.position && a.u == b.u && a.v == b.v && a.color == b.color;
}

PixelRect vertexBounds(const Vertex* v, size_t count, const Size& design, int pw, int ph) {
  if (count == 0) return PixelRect();
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (size_t i = 1; i < count; ++i) {
    x0 = std::min(x0, v[i].position.x); x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y); y1 = std::max(y1, v[i].position.y);
  }
  PixelRect r = QueueExecutor::toPixelRect(Rect(x0, y0, x1 - x0, y1 - y0), design, pw, ph);
  // One pixel more on each side: rasterising may round outwards.
  return PixelRect{r.x - 1, r.y - 1, r.w + 2, r.h + 2};
}

}  // namespace

// An empty rectangle is passed over, or its corner would stretch the union. For example
// (0,0,10,10) and (20,5,10,10) give (0,0,30,15).
PixelRect unitePixelRects(const PixelRect& a, const PixelRect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

PixelRect intersectPixelRects(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that only share an edge have no pixel in common and count as empty.
  if (x1 <= x0 || y1 <= y0) return PixelRect();
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

namespace {

// Rectangles closer than this are redrawn as one: each rectangle walks the queue again.
constexpr int kMergeGap = 24;
constexpr double kMergeExtra = 64 * 64;

// Rectangles are united when they are near each other and their union draws little
// more than the two of them: a union much larger redraws pixels that did not change.
bool worthUniting(const PixelRect& a, const PixelRect& b) {
  const bool near = a.x <= b.x + b.w + kMergeGap && b.x <= a.x + a.w + kMergeGap && a.y <= b.y + b.h + kMergeGap &&
                    b.y <= a.y + a.h + kMergeGap;
  if (!near) return false;
  const PixelRect all = unitePixelRects(a, b);
  // Two 100x100 rectangles side by side with a gap of 20 have a union of 220x100, which is 2000
  // extra pixels, and are united. Two that meet only at a corner have a union of 200x200, 20000
  // extra, and stay apart. Overlap is subtracted twice, so extra can be negative.
  const double extra = double(all.w) * all.h - double(a.w) * a.h - double(b.w) * b.h;
  return extra <= kMergeExtra;
}

}  // namespace

std::vector<PixelRect> mergePixelRects(std::vector<PixelRect> rects, size_t most) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.w <= 0 || r.h <= 0; }),
              rects.end());
  bool merged = true;
  // The search starts over after each union, because the grown rectangle may now be near one it
  // was too far from before. Each further round has one rectangle less, so the loop ends.
  while (merged) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        if (!worthUniting(rects[i], rects[j])) continue;
        rects[i] = unitePixelRects(rects[i], rects[j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
  if (rects.size() > most) {
    PixelRect all;
    for (const PixelRect& r : rects) all = unitePixelRects(all, r);
    rects.assign(1, all);
  }
  return rects;
}

// The cover is worked out on first request and kept in the mutable fields of the command. It uses
// design_, pixelW_ and pixelH_, which compare() stores together with the frame. Clip commands,
// custom commands and indexes past the end give an empty rectangle.
PixelRect FrameDiff::coverOf(size_t command) const {
  if (command >= last_.drawn.size()) return PixelRect();
  const Drawn& d = last_.drawn[command];
  if (d.type != RenderCommand::Type::Triangles) return PixelRect();
  if (!d.coverKnown) {
    d.cover = opaqueCover(d.texture, d.blend, last_.vertices.data() + d.first, d.count, d.clipped ? &d.clip : nullptr,
                          design_, pixelW_, pixelH_, opaque_);
    d.coverKnown = true;
  }
  return d.cover;
}

void FrameDiff::record(const RenderQueue& queue, const Size& design, int pw, int ph, Frame& out) const {
  out.drawn.clear();
  out.vertices.clear();
  out.custom = false;
  const PixelRect screen{0, 0, pw, ph};
  // Follows the pushes and pops, so that each triangle command carries the clip in force and can
  // be compared without looking at the clip commands around it.
  std::vector<Rect> clips;
  for (const RenderCommand& command : queue.commands()) {
    Drawn d;
    d.type = command.type;
    switch (command.type) {
      case RenderCommand::Type::Triangles: {
        d.texture = command.texture;
        d.version = command.texture ? command.texture->version : 0;
        d.blend = command.blend;
        d.clipped = !clips.empty();
        if (d.clipped) d.clip = clips.back();
        // An offset and not a pointer, since the shared vertex list may move as it grows.
        d.first = out.vertices.size();
        d.count = command.vertices.size();
        out.vertices.insert(out.vertices.end(), command.vertices.begin(), command.vertices.end());
        PixelRect area = d.clipped ? QueueExecutor::toPixelRect(d.clip, design, pw, ph) : screen;
        d.bounds = intersectPixelRects(intersectPixelRects(vertexBounds(command.vertices.data(), d.count, design, pw, ph),
                                                           area), screen);
        break;
      }
      case RenderCommand::Type::PushClip:
        clips.push_back(command.clip);
        d.clipped = true;
        d.clip = command.clip;
        break;
      case RenderCommand::Type::PopClip:
        if (!clips.empty()) clips.pop_back();
        // A pop records the clip it brings back, so two pops are equal only when they restore the
        // same state.
        d.clipped = !clips.empty();
        if (d.clipped) d.clip = clips.back();
        break;
      case RenderCommand::Type::Custom:
        out.custom = true;
        break;
    }
    // Each command gets one entry, clips included, which keeps indexes here equal to indexes in
    // the queue.
    out.drawn.push_back(d);
  }
}

bool FrameDiff::same(const Frame& a, const Drawn& da, const Frame& b, const Drawn& db) {
  // The cheap fields go first and the vertices last. Each Drawn must be passed with its own frame,
  // because first counts into that frame's vertex list.
  if (da.type != db.type || da.texture != db.texture || da.version != db.version || da.blend != db.blend ||
      da.clipped != db.clipped || da.count != db.count) {
    return false;
  }
  if (da.clipped && !(da.clip == db.clip)) return false;
  for (size_t i = 0; i < da.count; ++i) {
    if (!sameVertex(a.vertices[da.first + i], b.vertices[db.first + i])) return false;
  }
  return true;
}

namespace {
// How far ahead a command is looked for in the other frame.
constexpr size_t kLookAhead = 24;
}  // namespace

// Matched in order, pixels outside the unmatched commands' bounds are drawn by the same
// commands in the same order in both frames, so they stay as they were.
void FrameDiff::unmatched(size_t a0, size_t a1, size_t b0, size_t b1, std::vector<PixelRect>& changed) {
  // A greedy walk over both runs: each step makes at most 48 look-ahead comparisons, so long runs
  // stay affordable where a full search for the best match would not.
  const std::vector<Drawn>& a = last_.drawn;
  const std::vector<Drawn>& b = next_.drawn;
  size_t i = a0, j = b0;
  while (i < a1 && j < b1) {
    if (same(last_, a[i], next_, b[j])) {
      matched_[j++] = i++;
      continue;
    }
    // The nearest match of a[i] further on in b, or of b[j] further on in a.
    size_t skipB = 0, skipA = 0;
    for (size_t k = 1; k <= kLookAhead && j + k < b1 && !skipB; ++k) {
      if (same(last_, a[i], next_, b[j + k])) skipB = k;
    }
    for (size_t k = 1; k <= kLookAhead && i + k < a1 && !skipA; ++k) {
      if (same(last_, a[i + k], next_, b[j])) skipA = k;
    }
    // The shorter skip wins. If b has a new command N before X and a has X next, skipB is 1: the
    // bounds of N are added, j moves on, and X pairs with X in the next round.
    if (skipB && (!skipA || skipB <= skipA)) {
      for (size_t k = 0; k < skipB; ++k) changed.push_back(b[j + k].bounds);
      j += skipB;
    } else if (skipA) {
      for (size_t k = 0; k < skipA; ++k) changed.push_back(a[i + k].bounds);
      i += skipA;
    } else {
      // Neither command has an equal within reach, so both the old and the new pixels count as
      // changed, and matched_ keeps kNone for b[j].
      changed.push_back(a[i++].bounds);
      changed.push_back(b[j++].bounds);
    }
  }
  for (; i < a1; ++i) changed.push_back(a[i].bounds);
  for (; j < b1; ++j) changed.push_back(b[j].bounds);
}

FrameDiff::Result FrameDiff::compare(const RenderQueue& queue, const Size& design, int pw, int ph) {
  record(queue, design, pw, ph, next_);
  // A new Result says Full, so frames that cannot be compared need no further handling.
  Result result;
  matched_.assign(next_.drawn.size(), kNone);
  bool comparable = valid_ && !next_.custom && !last_.custom && design == design_ && pw == pixelW_ && ph == pixelH_;
  if (comparable) {
    const std::vector<Drawn>& a = last_.drawn;
    const std::vector<Drawn>& b = next_.drawn;
    size_t shorter = std::min(a.size(), b.size());
    size_t prefix = 0;
    while (prefix < shorter && same(last_, a[prefix], next_, b[prefix])) {
      matched_[prefix] = prefix;
      ++prefix;
    }
    size_t suffix = 0;
    // The limit keeps a command from being counted in both runs. With two equal commands before
    // and three now, prefix is 2 and suffix must stay 0, leaving the third as added.
    while (suffix < shorter - prefix &&
           same(last_, a[a.size() - 1 - suffix], next_, b[b.size() - 1 - suffix])) {
      matched_[b.size() - 1 - suffix] = a.size() - 1 - suffix;
      ++suffix;
    }
    std::vector<PixelRect> changed;
    if (a.size() == b.size()) {
      // The same number of commands: those that differ pair up (an animated node, a new
      // text) and only they are redrawn.
      for (size_t i = prefix; i + suffix < a.size(); ++i) {
        if (same(last_, a[i], next_, b[i])) {
          matched_[i] = i;
          continue;
        }
        // Both bounds are needed: the old place has to show what lies beneath, the new place the
        // changed command.
        changed.push_back(a[i].bounds);
        changed.push_back(b[i].bounds);
      }
    } else {
      unmatched(prefix, a.size() - suffix, prefix, b.size() - suffix, changed);
    }
    std::vector<PixelRect> regions = mergePixelRects(std::move(changed), kMaxRegions);
    double area = 0;
    // Regions may still overlap and are then counted twice, which can only tip the choice towards
    // a full frame.
    for (const PixelRect& r : regions) area += static_cast<double>(r.w) * r.h;
    // Differing commands whose bounds are empty, such as those wholly off screen, were dropped in
    // the merge, so the answer can be None although the queues differ.
    if (regions.empty()) {
      result.change = Change::None;
    } else if (area < kFullShare * pw * ph) {
      result.change = Change::Region;
      result.regions = std::move(regions);
    }
    // Applied only after the matching, so matched() is filled in even though the answer is Full.
    if (wholeNext_) result = Result();
  }
  wholeNext_ = false;
  // The old frame's vectors go to next_, where record() clears them and can reuse their memory.
  std::swap(last_, next_);
  valid_ = true;
  design_ = design;
  pixelW_ = pw;
  pixelH_ = ph;
  return result;
}

}  // namespace engine
