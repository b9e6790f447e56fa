// Command line of the desktop host kivmj.
//   kivmj [SCENE.xml] [--config FILE] [--assets DIR] [--set Key=Value]...
//         [--ui-test SCENE.xml] [--screenshot DIR] [--frames N] [--headless]
//         [--size WxH] [--auto-play] [--replay-export DIR]
// A bare SCENE.xml argument is the same as --ui-test: the UI-test viewer shows that one
// scene file. --screenshot renders headless, N frames (default 30) at 1/60 s each, writes
// DIR/screen.png and exits. --auto-play lets the table play the local seat by itself,
// through the same touches a person uses (for headless runs of whole rooms).
// --replay-export writes each replay started into DIR: the raw record (replay_N.bin) and
// the readable moves (replay_N.txt).
#pragma once

#include <string>
#include <vector>

namespace host {

struct HostOptions {
  std::string configFile = "config/kivmj.xml";
  std::string assetsDir = "assets";
  std::string uiTestScene;
  std::string screenshotDir;
  int frames = 30;
  bool headless = false;
  bool autoPlay = false;
  std::string replayExportDir;
  int width = 1280;
  int height = 720;
  bool showHelp = false;
  std::vector<std::string> settingArgs;  // "Key=Value" pairs for the deployment settings
  std::string error;                      // set when the command line is malformed
};

HostOptions parseHostOptions(int argc, char** argv);
std::string hostUsage();

}  // namespace host
