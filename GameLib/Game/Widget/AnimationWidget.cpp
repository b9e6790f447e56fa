/*
 * Steps through a list of frames from update, at most one frame per call. addFrame sorts each name
 * into one of two lists, and showFrame and getFrameCout use the sprite frames as soon as there is
 * one, the files otherwise. runFrames replaces both lists and restarts the interval count, but not
 * the delay.
 */
#include "GameLib/Game/Widget/AnimationWidget.h"

#include "GameLib/Game/Script/UtilityString.h"
#include "GameLib/Game/Script/ValueParse.h"
#include "engine/core/log.h"
#include "engine/platform/sprite_frame_cache.h"

AnimationWidget* AnimationWidget::createAnimation() { return engine::createWith<AnimationWidget>(); }

bool AnimationWidget::init() {
  if (!MaskSprite::init()) return false;
  scheduleUpdate();
  return true;
}

void AnimationWidget::addFrame(const std::string& name) {
  if (!KIV_CHECK(!name.empty(), "frame name error")) return;
  // The cache is asked now, not when the frame shows, so addPlist has to come before the frames it
  // supplies.
  if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
    frames_.emplace_back(frame);
  } else {
    files_.push_back(name);
  }
}

void AnimationWidget::addPlist(const std::string& listFile, const std::string& imageFile) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(listFile, imageFile);
}

void AnimationWidget::setIntervalTime(float seconds) {
  KIV_CHECK(seconds > 0, "time error");
  interval_ = seconds;
}

int AnimationWidget::getFrameCout() const {
  return static_cast<int>(frames_.empty() ? files_.size() : frames_.size());
}

void AnimationWidget::runFrames(const std::string& frames, float duration) {
  if (frames.empty()) return;
  name_ = frames;
  frames_.clear();
  files_.clear();
  index_ = 0;
  elapsed_ = 0;
  std::vector<std::string> pieces = utility::split(frames, ":");
  if (pieces.size() != 4 && pieces.size() != 5) {
    // Both lists are empty here, so update has no frames to step through.
    setTexture(frames);
    return;
  }
  long long first = utility::parseInt(pieces[1]);
  long long last = utility::parseInt(pieces[2]);
  int names = 0;
  // walk_:1:4:.png adds walk_1.png to walk_4.png; the numbers are not zero-padded. The 64-bit
  // counter lets the loop end even when last is the largest int.
  for (long long i = first; i <= last; ++i, ++names) addFrame(pieces[0] + std::to_string(i) + pieces[3]);
  if (!KIV_CHECK(getFrameCout() > 0, "no frames in " + frames)) return;
  showFrame(0);
  setVisible(true);
  // The duration is shared among the names asked for: 2 seconds over 4 names is 0.5 each.
  if (duration > 0) interval_ = duration / static_cast<float>(names);
}

void AnimationWidget::setActFrame(int index) {
  index_ = index;
  showFrame(index);
}

void AnimationWidget::showFrame(int index) {
  if (index >= 0 && index < static_cast<int>(frames_.size())) {
    setSpriteFrame(frames_[index].get());
  } else if (index >= 0 && index < static_cast<int>(files_.size())) {
    setTexture(files_[index]);
  } else {
    KIV_ASSERT_FAIL("AnimationWidget frame index out of range");
  }
}

void AnimationWidget::runEndFunction() {
  if (!endFun_) return;
  std::function<void()> fun = endFun_;  // it may set another end function
  fun();
}

void AnimationWidget::update(float dt) {
  delayElapsed_ += dt;
  if (delayElapsed_ < delay_) {
    setVisible(false);
    return;
  }
  elapsed_ += dt;
  int count = getFrameCout();
  if (elapsed_ < interval_ || count == 0) return;
  setVisible(true);
  // Time beyond the interval is dropped, so a long dt does not skip frames.
  elapsed_ = 0;
  ++index_;
  // The end function may remove this widget from its parent; it stays alive until
  // this update has finished with it.
  engine::RefPtr<AnimationWidget> keep(this);
  if (index_ >= count && !loop_) {
    runEndFunction();
    setVisible(false);
    return;
  }
  if (index_ >= count) {
    runEndFunction();
    // The reset follows the end function, so a frame index set there is overwritten; if it loaded
    // new frames, showing starts at their first.
    index_ = 0;
  }
  showFrame(index_);
}
