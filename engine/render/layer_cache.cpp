/*
 * Keeps two arrays indexed by command: how many frames each command stayed matched, and whether it
 * belongs to the layer. Each compare must be passed to follow, which moves both arrays to the new
 * frame's indexes. The queries then read membership against that same compare, and choose picks
 * new members from the ages.
 */
#include "engine/render/layer_cache.h"

#include "engine/core/render_queue.h"

namespace engine {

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
    // The count stops at kSettled; an unmatched command starts again at 0.
    if (i < age_.size()) age[j] = age_[i] < kSettled ? age_[i] + 1 : kSettled;
    if (held_ && i < member_.size() && member_[i]) {
      next[j] = true;
      ++kept;
    }
  }
  // Ages are kept even without a layer, and drop leaves them alone, so choose can still use them.
  age_.swap(age);
  if (!held_) return;
  // With 5 members and only 4 carried over, one changed or went away, so the composed pixels no
  // longer hold.
  if (kept != members_) {
    drop();
    return;
  }
  member_.swap(next);
}

bool LayerCache::usable(const FrameDiff& diff) const {
  return held_ && !diff.lastHadCustom() && member_.size() == diff.matched().size();
}

std::vector<PixelRect> LayerCache::redrawnOverLayer(const FrameDiff& diff) const {
  std::vector<PixelRect> rects;
  for (size_t i = 0; i < member_.size(); ++i) {
    if (!member_[i]) rects.push_back(diff.boundsOf(i));  // clip commands have none
  }
  return mergePixelRects(std::move(rects), FrameDiff::kMaxRegions);
}

bool LayerCache::choose(const FrameDiff& diff, const RenderQueue& queue) {
  drop();
  if (diff.lastHadCustom()) return false;
  const std::vector<size_t>& matched = diff.matched();
  const std::vector<RenderCommand>& commands = queue.commands();
  if (matched.size() != commands.size()) return false;
  member_.assign(commands.size(), false);
  size_t others = 0;
  for (size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].type != RenderCommand::Type::Triangles) continue;
    const bool in = matched[i] != FrameDiff::kNone && i < age_.size() && age_[i] >= kSettled;
    member_[i] = in;
    if (in) ++members_;
    else ++others;
  }
  // Worth a layer when most of the frame stays.
  held_ = members_ > 0 && members_ >= 2 * others;
  // Four members allow two other triangle commands (4 >= 2 * 2) but not three.
  if (!held_) drop();
  return held_;
}

}  // namespace engine
