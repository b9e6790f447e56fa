#include "engine/render/layer_cache.h"

#include "engine/core/render_queue.h"

namespace engine {

namespace {

bool overlap(const PixelRect& a, const PixelRect& b) {
  const PixelRect both = intersectPixelRects(a, b);
  return both.w > 0 && both.h > 0;
}

}  // namespace

void LayerCache::drop() {
  held_ = false;
  members_ = 0;
  member_.clear();
}

void LayerCache::follow(const FrameDiff& diff) {
  const std::vector<size_t>& matched = diff.matched();
  std::vector<unsigned> age(matched.size(), 0);
  std::vector<bool> next(held_ ? matched.size() : 0, false);
  size_t kept = 0;
  for (size_t j = 0; j < matched.size(); ++j) {
    const size_t i = matched[j];
    if (i == FrameDiff::kNone) continue;
    if (i < age_.size()) age[j] = age_[i] < kSettled ? age_[i] + 1 : kSettled;
    if (held_ && i < member_.size() && member_[i]) {
      next[j] = true;
      ++kept;
    }
  }
  age_.swap(age);
  if (!held_) return;
  if (kept != members_) {
    drop();
    return;
  }
  member_.swap(next);
}

bool LayerCache::usable(const FrameDiff& diff) const {
  if (!held_ || diff.lastHadCustom()) return false;
  // No command of the layer may come after, and over, one drawn on it.
  for (size_t c = 0; c < member_.size(); ++c) {
    if (member_[c]) continue;
    const PixelRect bounds = diff.boundsOf(c);
    if (bounds.w <= 0 || bounds.h <= 0) continue;
    for (size_t m = c + 1; m < member_.size(); ++m) {
      if (member_[m] && overlap(diff.boundsOf(m), bounds)) return false;
    }
  }
  return true;
}

bool LayerCache::choose(const FrameDiff& diff, const RenderQueue& queue) {
  drop();
  if (diff.lastHadCustom()) return false;
  const std::vector<size_t>& matched = diff.matched();
  const std::vector<RenderCommand>& commands = queue.commands();
  if (matched.size() != commands.size()) return false;
  member_.assign(commands.size(), false);
  std::vector<PixelRect> over;  // bounds of the commands left out so far
  size_t others = 0;
  for (size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].type != RenderCommand::Type::Triangles) continue;
    const PixelRect bounds = diff.boundsOf(i);
    bool in = matched[i] != FrameDiff::kNone && i < age_.size() && age_[i] >= kSettled;
    for (size_t k = 0; in && k < over.size(); ++k) in = !overlap(over[k], bounds);
    member_[i] = in;
    if (in) {
      ++members_;
    } else {
      ++others;
      if (bounds.w > 0 && bounds.h > 0) over.push_back(bounds);
    }
  }
  // Worth a layer when most of the frame stays.
  held_ = members_ > 0 && members_ >= 2 * others;
  if (!held_) drop();
  return held_;
}

}  // namespace engine
