// The commands of a frame composed once into the back end's layer, so that a frame drawn
// whole (a window's every frame, a surface after it was exposed) copies the layer and
// draws only the other commands on it. A command goes into the layer when it was the
// same in the frame before, unless it is drawn over a command left out (the order of
// drawing must hold). The layer stays good while every command in it is matched from
// frame to frame unchanged and no command in it is drawn after, and over, one that is
// not. Only commands that stayed the same for some frames go in (one that changes every
// few frames would make the layer again each time).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/frame_diff.h"
#include "engine/render/queue_executor.h"

namespace engine {

class RenderQueue;

class LayerCache {
 public:
  // After each compare: carries the layer's commands (and how long each command stayed
  // the same) over to the frame compared last, dropping the layer when one of its
  // commands changed or went away.
  void follow(const FrameDiff& diff);
  // True when the layer holds commands of the frame compared last in an order that
  // lets the others be drawn over it.
  bool usable(const FrameDiff& diff) const;
  // Chooses the commands of the frame compared last to compose into a new layer; false
  // when too few stayed the same to be worth it.
  bool choose(const FrameDiff& diff, const RenderQueue& queue);
  void drop();
  bool held() const { return held_; }
  // Frames a command must have stayed the same to go into the layer.
  static constexpr unsigned kSettled = 8;

  // The commands in the layer, and the others.
  CommandFilter inLayer() const { return CommandFilter{&member_, true}; }
  CommandFilter overLayer() const { return CommandFilter{&member_, false}; }

 private:
  std::vector<bool> member_;   // per command of the frame compared last
  std::vector<unsigned> age_;  // frames each command of it stayed the same
  size_t members_ = 0;
  bool held_ = false;
};

}  // namespace engine
