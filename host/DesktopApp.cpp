/*
 * Hosts the engine on a desktop: it loads settings, builds the window, renderer and input pump,
 * starts the application and then runs one of three frame loops. run() fixes that order, since the
 * view takes its size from the options and the application starts only once settings and view
 * exist. Each loop pumps input, steps the director and draws; they differ in where the frame time
 * comes from and in what ends them. capture() can be called from a driver while its loop runs.
 */
#include "host/DesktopApp.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "bridge/desktop/DesktopHostCalls.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/net/http_client.h"
#include "engine/platform/application.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings.h"
#include "engine/render/backend_factory.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_event_pump.h"
#include "engine/ui/text_input_pump.h"

namespace host {
namespace {
const char* kTag = "main";
}

DesktopApp::DesktopApp(HostOptions options, engine::Application& application)
    : options_(std::move(options)), application_(application) {
  engine::logDebug(kTag, "desktop host starting");
}

DesktopApp::~DesktopApp() {
  // The pump is null if run() stopped before createView(). Otherwise text input must be detached
  // while the pump still exists.
  if (pump_) engine::ui::disconnectTextInputFromPump(*pump_);
}

bool DesktopApp::loadSettings() {
  engine::Settings& settings = engine::Settings::instance();
  if (!settings.loadFile(options_.configFile)) {
    engine::logError(kTag, "cannot read the deployment settings %s", options_.configFile.c_str());
    return false;
  }
  // These come after the file, so they override it. The split is at the first '=', so "A=b=c" sets
  // A to "b=c".
  for (const std::string& kv : options_.settingArgs) {
    size_t eq = kv.find('=');
    settings.set(kv.substr(0, eq), kv.substr(eq + 1));
  }
  if (!options_.uiTestScene.empty()) settings.set("UITest", options_.uiTestScene);
  // HTTPS trusts these authorities instead of the system's (a test or private CA).
  const std::string caFile = settings.get("HttpsCaFile");
  if (!caFile.empty()) engine::HttpClient::getInstance()->setCaFile(caFile);
  engine::FileUtils::getInstance()->setSearchPaths({options_.assetsDir + "/"});
  // The host's side of the bridge (WeChat logon, sharing, recorder, GPS) for a desktop.
  bridge::installDesktopBridge();
  return true;
}

void DesktopApp::createView() {
  engine::Director* director = engine::Director::getInstance();
  director->setWinSize(engine::Size(static_cast<float>(options_.width), static_cast<float>(options_.height)));
  renderer_ = std::make_unique<engine::Renderer>(
      engine::createRenderBackend("GameBase", options_.width, options_.height, options_.headless),
      engine::Size(static_cast<float>(options_.width), static_cast<float>(options_.height)));
  renderer_->makeCurrent();
  pump_ = std::make_unique<engine::SdlEventPump>();
  pump_->setViewSize(options_.width, options_.height);
  // Read back from the director, so setWinSize must have run first.
  pump_->setDesignSize(director->getWinSize());
  pump_->setForegroundHook([this](bool foreground) {
    if (foreground) application_.applicationWillEnterForeground();
    else application_.applicationDidEnterBackground();
  });
  engine::ui::connectTextInputToPump(*pump_);
}

int DesktopApp::run() {
  if (!loadSettings()) return 1;
  createView();
  if (!application_.applicationDidFinishLaunching()) {
    engine::logError(kTag, "start-up failed");
    return 1;
  }
  // A driver wins over the other modes, so it must be set before run(). A screenshot folder
  // selects the screenshot loop only when there is no driver; with one, it just tells capture()
  // where to write.
  int code = driver_.afterStep ? runDriven() : options_.screenshotDir.empty() ? runInteractive() : runScreenshot();
  engine::AudioEngine::end();
  return code;
}

int DesktopApp::runInteractive() {
  using clock = std::chrono::steady_clock;
  engine::Director* director = engine::Director::getInstance();
  auto last = clock::now();
  while (!director->isEnded()) {
    if (!pump_->pump()) break;
    auto now = clock::now();
    // Real elapsed time, so a slow frame is followed by a larger step and the engine keeps up with
    // the clock.
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    director->step(dt);
    if (director->isAnimating()) renderer_->drawFrame();
    // Measured from the frame's start, so the work is part of the interval: at 1/60 s, 5 ms of
    // work leaves about 11.7 ms of sleep. An overrun means no sleep.
    auto next = now + std::chrono::duration<double>(director->getAnimationInterval());
    std::this_thread::sleep_until(next);
  }
  return 0;
}

int DesktopApp::runScreenshot() {
  engine::Director* director = engine::Director::getInstance();
  // A fixed step makes engine time depend on the frame count alone: 60 frames at 1/60 s are one
  // second, however long they take to draw.
  const float dt = static_cast<float>(director->getAnimationInterval());
  for (int i = 0; i < options_.frames && !director->isEnded(); ++i) {
    pump_->pump();
    director->step(dt);
    // A window's pixels are only there right after a whole frame: draw the last one whole.
    if (i + 1 == options_.frames && !renderer_->backend().keepsPixels()) renderer_->invalidate();
    renderer_->drawFrame();
  }
  std::string path = options_.screenshotDir + "/screen.png";
  engine::FileUtils::getInstance()->createDirectory(options_.screenshotDir);
  if (!renderer_->captureNow(path)) {
    engine::logError(kTag, "cannot write the screenshot %s", path.c_str());
    return 1;
  }
  std::printf("screenshot=%s\n", path.c_str());
  return 0;
}

int DesktopApp::runDriven() {
  using clock = std::chrono::steady_clock;
  engine::Director* director = engine::Director::getInstance();
  const float dt = static_cast<float>(director->getAnimationInterval());
  auto next = clock::now();
  while (!director->isEnded() && !driver_.finished()) {
    if (!pump_->pump()) break;
    director->step(dt);
    // Called before drawing, so what the driver changes shows in the same frame.
    driver_.afterStep(dt);
    // Headless runs skip regular drawing; capture() draws its own frame when a picture is wanted.
    if (!options_.headless && director->isAnimating()) renderer_->drawFrame();
    // Speed shortens only the sleep, not the step: with dt at 1/60 s and speed 4, steps come about
    // 4.2 ms apart and each still advances 1/60 s. Speed must be above zero.
    next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(dt / driver_.speed));
    // After a late frame the schedule restarts from now, so lost time is not made up by a burst of
    // steps without sleep.
    if (next < clock::now()) next = clock::now();
    std::this_thread::sleep_until(next);
  }
  // The driver gives the exit code even when the window was closed before it finished.
  return driver_.exitCode();
}

bool DesktopApp::capture(const std::string& name) {
  if (options_.screenshotDir.empty()) return false;
  engine::FileUtils::getInstance()->createDirectory(options_.screenshotDir);
  // Forces a whole redraw, so the picture is complete even if no frame was drawn before it. The
  // renderer must exist, so this is for use after createView().
  renderer_->invalidate();
  renderer_->drawFrame();
  std::string path = options_.screenshotDir + "/" + name + ".png";
  if (!renderer_->captureNow(path)) {
    engine::logError(kTag, "cannot write the screenshot %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace host
