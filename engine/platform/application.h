// The application object a host drives: the engine calls it when launching has
// finished and when the app goes to the background or returns. The shell provides the
// one implementation; the desktop host (or a phone's) creates the window first.
#pragma once

namespace engine {

class Application {
 public:
  virtual ~Application() = default;
  // Builds and runs the first scene; false ends the program.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
