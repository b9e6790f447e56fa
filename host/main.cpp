// kivmj: the desktop host of the mahjong client.
#include <cstdio>

#include "Game/Table/ZelmoAutoPlay.h"
#include "Scene/AppDelegate.h"
#include "Scene/KivGameManager.h"
#include "host/DesktopApp.h"
#include "host/HostOptions.h"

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
  KivGameManager::setReplayExportFolder(options.replayExportDir);
  AppDelegate application;
  host::DesktopApp app(options, application);
  return app.run();
}
