// Command line of the desktop host kivmj.
//   kivmj [SCENE.xml] [--config FILE] [--assets DIR] [--set Key=Value]...
//         [--ui-test SCENE.xml] [--screenshot DIR] [--frames N] [--headless]
//         [--size WxH] [--auto-play] [--replay-export DIR] [--tour] [--tour-deals 8|16]
//         [--tour-stop-after N] [--tour-rooms N] [--think-ms N] [--window] [--announce-room]
//         [--speed N]
// A bare SCENE.xml argument is the same as --ui-test: the UI-test viewer shows that one
// scene file. --screenshot renders headless, N frames (default 30) at 1/60 s each, writes
// DIR/screen.png and exits. --auto-play lets the table play the local seat by itself,
// through the same touches a person uses (for headless runs of whole rooms); --think-ms
// sets its pause before each touch (0 for benchmarks).
// --replay-export writes each replay started into DIR: the raw record (replay_N.bin) and
// the readable moves (replay_N.txt). --tour runs the demo's scripted tour (logon, a
// private room of --tour-deals deals played on auto-play, totals, records, replay), one
// progress line per stage on stdout and, with --screenshot DIR, one DIR/NN-stage.png per
// stage; it exits 0 only when every stage was reached; --tour-stop-after N ends it,
// passed, once N deals are done; --tour-rooms N plays N rooms one after another (the
// home screen again after each room's replay). --announce-room prints "room=N" when the player's
// private room is made (the demo sends the other players there). --speed N runs the
// tour's clock N times the wall clock's (the servers' keep-alive must come more often
// than every 15/N s). --window keeps the window where --screenshot would go headless.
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
  bool tour = false;
  int tourDeals = 8;
  int tourStopAfter = 0;  // 0: the whole tour
  int tourRooms = 1;
  int thinkMs = 400;
  bool announceRoom = false;
  int speed = 1;
  bool window = false;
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
