/*
 * Creates the shared services, swaps the running scene and drives one frame at a time through
 * step(). Inside a frame the scheduler runs first and, through the timer set up in reset(),
 * advances the actions; the autorelease pool is drained last, so a scene replaced during the frame
 * lives until then. Drawing is separate and works on the scene tree that the step left behind.
 */
#include "engine/core/director.h"

#include "engine/core/action_manager.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/render_queue.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"

namespace engine {

namespace {
const char* const kActionManagerKey = "__actionManager";
}  // namespace

Director* Director::getInstance() {
  // Lives for the process (nodes may outlive any shutdown order).
  static Director* director = new Director();
  return director;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()) {
  reset();
}

// Called by the constructor and again by resetForTests, where unscheduleAll has dropped the timer;
// without it step() would not advance the actions.
void Director::reset() {
  ActionManager* actions = actionManager_;
  scheduler_->schedule([actions](float dt) { actions->update(dt); }, actionManager_, 0, false,
                       kActionManagerKey);
}

void Director::runWithScene(Scene* scene) {
  if (!KIV_CHECK(scene != nullptr, "runWithScene without a scene")) return;
  replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
  if (!KIV_CHECK(scene != nullptr, "replaceScene without a scene")) return;
  if (scene == runningScene_) return;
  scene->retain();
  Scene* old = runningScene_;
  // Switched before the old scene's callbacks run, so getRunningScene() already returns the new
  // scene inside them.
  runningScene_ = scene;
  if (old) {
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
    // Freed when the frame ends: the call may come from a handler of the old scene.
    old->autoreleaseRef();
  }
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::setAnimationInterval(double seconds) {
  if (!KIV_CHECK(seconds > 0, "frame interval must be positive")) return;
  animationInterval_ = seconds;
}

void Director::setWinSize(const Size& size) {
  if (!KIV_CHECK(size.width > 0 && size.height > 0, "window size must be positive")) return;
  winSize_ = size;
  // Just the running scene is resized; replaceScene does not pass the size to a scene shown later.
  if (runningScene_) runningScene_->setContentSize(size);
}

void Director::step(float dt) {
  if (!animating_ || ended_) return;
  if (dt < 0) dt = 0;
  deltaTime_ = dt;
  ++totalFrames_;
  scheduler_->update(dt);
  AutoreleasePool::instance().drain();
}

void Director::drawScene(RenderQueue& queue) {
  queue.clear();
  if (runningScene_) runningScene_->visit(queue, AffineTransform::identity());
}

void Director::resetForTests() {
  Director* d = getInstance();
  if (Scene* old = d->runningScene_) {
    d->runningScene_ = nullptr;
    old->onExit();
    old->cleanup();
    old->autoreleaseRef();
  }
  d->actionManager_->removeAllActions();
  d->scheduler_->unscheduleAll();
  d->scheduler_->clearMainThreadQueue();
  d->scheduler_->setTimeScale(1.0f);
  d->eventDispatcher_->reset();
  d->animationInterval_ = 1.0 / 60.0;
  d->animating_ = true;
  d->ended_ = false;
  d->winSize_ = Size(1280, 720);
  d->deltaTime_ = 0;
  d->totalFrames_ = 0;
  // Drained after the services are cleared, which gives up the old scene's autoreleased reference;
  // reset() comes last because unscheduleAll would remove the timer it adds.
  AutoreleasePool::instance().drain();
  d->reset();
}

}  // namespace engine
