// The director: the one running scene, the frame loop settings and the services every
// node uses (scheduler, action manager, event dispatcher). The host (or a test) calls
// step(dt) once per frame: queued main-thread work, timers and actions run, then the
// autorelease pool is drained. While the loop is stopped (app in the background) step
// does nothing. Drawing is the renderer's job: after step it calls drawScene.
#pragma once

#include "engine/core/geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class RenderQueue;
class Scene;
class Scheduler;

class Director {
 public:
  static Director* getInstance();

  Scheduler* getScheduler() { return scheduler_; }
  ActionManager* getActionManager() { return actionManager_; }
  EventDispatcher* getEventDispatcher() { return eventDispatcher_; }

  // Shows `scene` (retained); a scene already running is replaced.
  void runWithScene(Scene* scene);
  // At once: the old scene leaves (onExit, cleanup) and the new one enters. The old
  // scene is released at the end of the frame, so a handler of it may call this.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() { return runningScene_; }

  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return animationInterval_; }
  void startAnimation() { animating_ = true; }
  void stopAnimation() { animating_ = false; }
  bool isAnimating() const { return animating_; }

  // Ends the main loop: the host stops calling step and closes.
  void end() { ended_ = true; }
  bool isEnded() const { return ended_; }

  // Window size in points (design space); default 1280 x 720.
  Size getWinSize() const { return winSize_; }
  void setWinSize(const Size& size);
  Size getVisibleSize() const { return winSize_; }
  Vec2 getVisibleOrigin() const { return Vec2(); }
  // A window point (origin top left, y down) in world space (origin bottom left, y up).
  Vec2 convertToGL(const Vec2& viewPoint) const { return Vec2(viewPoint.x, winSize_.height - viewPoint.y); }

  // The dt of the last step.
  float getDeltaTime() const { return deltaTime_; }
  unsigned getTotalFrames() const { return totalFrames_; }

  // One frame with the given dt (see the header comment).
  void step(float dt);
  // Fills `queue` (cleared first) with the running scene's draw commands.
  void drawScene(RenderQueue& queue);

  // Drops the running scene, all scheduled work, actions, listeners and queued
  // main-thread work, and restores the default settings.
  static void resetForTests();

 private:
  Director();
  ~Director() = default;
  void reset();

  Scheduler* scheduler_;
  ActionManager* actionManager_;
  EventDispatcher* eventDispatcher_;
  Scene* runningScene_ = nullptr;
  double animationInterval_ = 1.0 / 60.0;
  bool animating_ = true;
  bool ended_ = false;
  Size winSize_{1280, 720};
  float deltaTime_ = 0;
  unsigned totalFrames_ = 0;
};

}  // namespace engine
