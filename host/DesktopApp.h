// The desktop host: it plays the part of the phone's host app. It loads the deployment
// settings, points the engine at the assets, creates the window (or the offscreen
// surface), tells the shell's application object that launching has finished and then
// runs the frame loop: input, one director step, one drawn frame. Minimising the window
// is the background. In screenshot mode it runs a fixed number of frames with a fixed dt
// and writes the last one to a PNG.
#pragma once

#include <functional>
#include <memory>
#include <string>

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

  // A driver of the whole run (the demo tour, the room announcer): after each director
  // step of a fixed dt it gets the dt; the run ends when it has finished (or the window
  // closes), with its exit code. Frames keep pace with the wall clock, `speed` times
  // faster (the servers' keep-alive runs on the wall clock: a room connection that hears
  // nothing for 15 engine seconds gives up); an offscreen surface is drawn only for
  // screenshots.
  struct Driver {
    std::function<void(float dt)> afterStep;
    std::function<bool()> finished;
    std::function<int()> exitCode;
    float speed = 1.0f;
  };
  void setDriver(Driver driver) { driver_ = std::move(driver); }
  // Draws what shows now whole and writes it to the screenshot folder as NAME.png.
  bool capture(const std::string& name);

 private:
  bool loadSettings();
  void createView();
  int runInteractive();
  int runScreenshot();
  int runDriven();

  HostOptions options_;
  engine::Application& application_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::SdlEventPump> pump_;
  Driver driver_;
};

}  // namespace host
