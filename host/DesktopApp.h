// The desktop host: it plays the part of the phone's host app. It loads the deployment
// settings, points the engine at the assets, creates the window (or the offscreen
// surface), tells the shell's application object that launching has finished and then
// runs the frame loop: input, one director step, one drawn frame. Minimising the window
// is the background. In screenshot mode it runs a fixed number of frames with a fixed dt
// and writes the last one to a PNG.
#pragma once

#include <memory>

#include "host/HostOptions.h"

namespace engine {
class Application;
class Renderer;
class Scene;
class SdlEventPump;
}  // namespace engine

namespace host {

class DesktopApp {
 public:
  DesktopApp(HostOptions options, engine::Application& application);
  ~DesktopApp();

  // Runs until the main loop ends; returns the process exit code.
  int run();

 private:
  bool loadSettings();
  void createView();
  int runInteractive();
  int runScreenshot();

  HostOptions options_;
  engine::Application& application_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::SdlEventPump> pump_;
};

}  // namespace host
