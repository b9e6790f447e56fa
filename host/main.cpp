// kivmj: the desktop host of the mahjong client.
#include <cstdio>

#include "Game/Table/ZelmoAutoPlay.h"
#include "Scene/AppDelegate.h"
#include "host/DemoTour.h"
#include "Scene/KivGameManager.h"
#include "host/DesktopApp.h"
#include "host/RoomAnnouncer.h"
#include "host/HostOptions.h"

namespace {

// The tour's progress on stdout (flushed: the demo script reads it as it comes) and a
// screenshot per stage.
int runTour(host::DesktopApp& app, const host::HostOptions& options) {
  host::DemoTour::Sink sink;
  sink.progress = [](const std::string& line) {
    std::printf("tour: %s\n", line.c_str());
    std::fflush(stdout);
  };
  sink.screenshot = [&app](const std::string& name) { app.capture(name); };
  host::DemoTour tour(options.tourDeals == 16 ? 1 : 0, sink, options.tourStopAfter, 600.0f, options.tourRooms);
  host::DesktopApp::Driver driver{[&tour](float dt) { tour.update(dt); }, [&tour] { return tour.finished(); },
                                  [&tour] { return tour.passed() ? 0 : 1; }};
  driver.speed = static_cast<float>(options.speed);
  app.setDriver(driver);
  return app.run();
}

// A person plays; the room's number goes to stdout when it is made.
int runAnnouncing(host::DesktopApp& app) {
  host::RoomAnnouncer announcer([](int number) {
    std::printf("room=%d\n", number);
    std::fflush(stdout);
  });
  host::DesktopApp::Driver driver{[&announcer](float) { announcer.update(); }, [] { return false; }, [] { return 0; }};
  app.setDriver(driver);
  return app.run();
}

}  // namespace

int main(int argc, char** argv) {
  host::HostOptions options = host::parseHostOptions(argc, argv);
  if (options.showHelp) {
    std::fputs(host::hostUsage().c_str(), stdout);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "kivmj: %s\n%s", options.error.c_str(), host::hostUsage().c_str());
    return 2;
  }
  ZelmoAutoPlay::setEnabled(options.autoPlay);
  ZelmoAutoPlay::setThinkTime(static_cast<float>(options.thinkMs) / 1000.0f);
  KivGameManager::setReplayExportFolder(options.replayExportDir);
  AppDelegate application;
  host::DesktopApp app(options, application);
  if (options.tour) return runTour(app, options);
  if (options.announceRoom) return runAnnouncing(app);
  return app.run();
}
