// AnimationWidget: a frame animation driven by the frame clock. Frames are sprite
// frames of the engine's cache or, for names the cache does not know, image files.
// Every interval the next frame shows; after the last one the end function runs and
// the animation restarts (loop) or hides (no loop, again at every later interval).
// A delay keeps it hidden for a while after creation. A frame text
// "prefix:first:last:suffix" names the frames prefix + i + suffix for i from first to
// last; any other text is one image file. It is a mask sprite, so masks apply.
// Depends on MaskSprite, engine/platform (SpriteFrameCache), GameLib/Game/Script (split).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GameLib/Game/Widget/MaskSprite.h"

class AnimationWidget : public MaskSprite {
 public:
  // Initialised and updated on every frame.
  static AnimationWidget* createAnimation();
  bool init() override;

  void addFrame(const std::string& name);
  void addPlist(const std::string& listFile, const std::string& imageFile);
  void runFrames(const std::string& frames, float duration);
  void setIntervalTime(float seconds);
  float getIntervalTime() const { return interval_; }
  void setLoop(bool loop) { loop_ = loop; }
  void setDelayTime(float seconds) { delay_ = seconds; }
  void setEndCallFun(std::function<void()> fun) { endFun_ = std::move(fun); }
  void setActFrame(int index);
  int getActFrameIdex() const { return index_; }
  int getFrameCout() const;
  const std::string& getFramesName() const { return name_; }

  void update(float dt) override;

 private:
  void showFrame(int index);
  void runEndFunction();

  float interval_ = 1.0f / 60.0f;
  float elapsed_ = 0.0f;
  std::string name_;
  bool loop_ = true;
  int index_ = 0;
  std::vector<engine::RefPtr<engine::SpriteFrame>> frames_;
  std::vector<std::string> files_;
  std::function<void()> endFun_;
  float delay_ = 0.0f;
  float delayElapsed_ = 0.0f;
};
