// The commands of a frame composed once into the back end's layer, so that a frame drawn
// whole (a window's every frame, a surface after it was exposed) copies the layer and
// redraws only the rectangles of the other commands, every command reaching into them
// drawn again in order. A command goes into the layer when it stayed the same for some
// frames (one that changes every few frames would make the layer again each time); the
// layer stays good while every command in it is matched from frame to frame unchanged.
// Outside the other commands' rectangles only commands of the layer draw, in the same
// order, so the layer's pixels there are the frame's.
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
  // True when the layer holds commands of the frame compared last.
  bool usable(const FrameDiff& diff) const;
  // The rectangles to redraw over the layer: those of the commands not in it.
  std::vector<PixelRect> redrawnOverLayer(const FrameDiff& diff) const;
  // Chooses the commands of the frame compared last to compose into a new layer; false
  // when too few stayed the same to be worth it.
  bool choose(const FrameDiff& diff, const RenderQueue& queue);
  void drop();
  bool held() const { return held_; }
  // Frames a command must have stayed the same to go into the layer.
  static constexpr unsigned kSettled = 8;

  // The commands in the layer.
  CommandFilter inLayer() const { return CommandFilter{&member_, true}; }

 private:
  std::vector<bool> member_;   // per command of the frame compared last
  std::vector<unsigned> age_;  // frames each command of it stayed the same
  size_t members_ = 0;
  bool held_ = false;
};

}  // namespace engine
