// The application object of the shell: the engine tells it when launching has finished
// and when the app goes to the background or comes back. Launching loads the cipher
// constants (a missing or broken file ends start-up), configures the frame
// loop, registers the receivers of the host's answers (WeChat logon, payment results,
// GPS position) and the shop's result hooks, builds the one scene with the root layer
// KivGame, creates the remote configuration, seeds the random generator and runs the
// scene. Background and foreground stop and restart the frame loop and tell the
// game manager, when there is one.
#pragma once

#include "engine/platform/application.h"

class AppDelegate : public engine::Application {
 public:
  AppDelegate();
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
