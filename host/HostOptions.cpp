/*
 * Turns the command line into one HostOptions record and holds the usage text. The parser walks
 * the arguments once; a flag that takes a value pulls the next argument through a shared helper,
 * and the first problem is stored as a message that ends the walk. Callers must look at error
 * before the other fields, because a refused number may still have been stored. The window flag is
 * settled only after the walk, so its place among the arguments does not matter.
 */
#include "host/HostOptions.h"

#include <cstdlib>
#include <cstring>

namespace host {
namespace {

// Reads "1280x720" as 1280 and 720: the first number must stop exactly at the 'x' and the second
// at the end of the text. A missing number, as in "x720" or "1280x", reads as 0 and falls to the
// minimum of 64. w and h are written only on success, so a refused size leaves the caller's values
// as they were.
bool parseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  char* end = nullptr;
  long pw = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + x) return false;
  long ph = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end != '\0' || pw < 64 || ph < 64 || pw > 8192 || ph > 8192) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

}  // namespace

// The defaults and ranges are literal text here, so a change to HostOptions or to a check in
// parseHostOptions has to be repeated by hand.
std::string hostUsage() {
  return "usage: kivmj [SCENE.xml] [--config FILE] [--assets DIR] [--set Key=Value]...\n"
         "             [--ui-test SCENE.xml] [--screenshot DIR] [--frames N] [--headless] [--size WxH]\n"
         "             [--auto-play] [--replay-export DIR] [--tour] [--tour-deals 8|16]\n"
         "             [--tour-stop-after N] [--tour-rooms N] [--think-ms N] [--window] [--announce-room]\n"
         "             [--speed N]\n"
         "  SCENE.xml / --ui-test  show one scene file in the UI-test viewer\n"
         "  --config FILE          deployment settings (default config/kivmj.xml)\n"
         "  --assets DIR           assets root (default assets)\n"
         "  --set Key=Value        override one deployment setting\n"
         "  --screenshot DIR       render headless, write DIR/screen.png after N frames, exit\n"
         "  --frames N             frames before the screenshot (default 30)\n"
         "  --headless             no window (offscreen surface)\n"
         "  --auto-play            the table plays the local seat by itself\n"
         "  --think-ms N           auto-play's pause before each touch, 0-5000 ms of the engine's clock\n"
         "                         (default 400; 0: a touch every frame)\n"
         "  --tour                 the demo's tour: logon, a private room played on auto-play,\n"
         "                         totals, records, replay; a screenshot per stage with --screenshot\n"
         "  --tour-deals N         deals of the tour's room, 8 or 16 (default 8)\n"
         "  --tour-stop-after N    end the tour, passed, once N deals are done\n"
         "  --tour-rooms N         play N rooms one after another (1-1000, default 1)\n"
         "  --announce-room        print room=N when the player's private room is made\n"
         "  --speed N              the tour's clock runs N (1-8) times the wall clock's\n"
         "  --window               a window even with --screenshot\n"
         "  --replay-export DIR    every replay started also writes its record and its moves to DIR\n"
         "  --size WxH             window size in points (default 1280x720)\n";
}

HostOptions parseHostOptions(int argc, char** argv) {
  HostOptions o;
  // Takes i by reference, so the loop's own ++i then steps past the value. At the end of the
  // arguments it records the error and returns an empty string; the callers' checks of
  // o.error.empty() keep that message from being replaced by their own.
  auto value = [&](int& i, const char* flag) -> std::string {
    if (i + 1 >= argc) {
      o.error = std::string(flag) + " needs a value";
      return std::string();
    }
    return argv[++i];
  };
  // Stops at the first error, so the message names the earliest problem. --help does not stop the
  // walk.
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      o.showHelp = true;
    } else if (a == "--config") {
      o.configFile = value(i, "--config");
    } else if (a == "--assets") {
      o.assetsDir = value(i, "--assets");
    } else if (a == "--set") {
      std::string kv = value(i, "--set");
      // An empty value after the '=' passes, since only the sign itself is required. The pair is
      // kept unsplit, in command-line order.
      if (kv.find('=') == std::string::npos && o.error.empty()) o.error = "--set needs Key=Value";
      o.settingArgs.push_back(kv);
    } else if (a == "--ui-test") {
      o.uiTestScene = value(i, "--ui-test");
    } else if (a == "--screenshot") {
      o.screenshotDir = value(i, "--screenshot");
      o.headless = true;
    } else if (a == "--frames") {
      std::string n = value(i, "--frames");
      char* end = nullptr;
      long f = std::strtol(n.c_str(), &end, 10);
      // end equal to the start means no digits were read, and a character left at end means
      // trailing text such as "30x". A number too big for long is clamped by strtol and then fails
      // the range check.
      if (o.error.empty() && (end == n.c_str() || *end != '\0' || f < 1 || f > 100000))
        o.error = "--frames needs a number from 1 to 100000";
      o.frames = static_cast<int>(f);
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--auto-play") {
      o.autoPlay = true;
    } else if (a == "--tour") {
      o.tour = true;
      // The tour implies auto-play, so --tour alone is enough.
      o.autoPlay = true;
    } else if (a == "--tour-deals") {
      std::string n = value(i, "--tour-deals");
      if (o.error.empty() && n != "8" && n != "16") o.error = "--tour-deals needs 8 or 16";
      // Anything but "16" stores 8, which for a bad value does not matter because the error is
      // already set.
      o.tourDeals = n == "16" ? 16 : 8;
    } else if (a == "--tour-stop-after") {
      std::string n = value(i, "--tour-stop-after");
      char* end = nullptr;
      long v = std::strtol(n.c_str(), &end, 10);
      if (o.error.empty() && (end == n.c_str() || *end != '\0' || v < 1 || v > 16))
        o.error = "--tour-stop-after needs a number from 1 to 16";
      o.tourStopAfter = static_cast<int>(v);
    } else if (a == "--tour-rooms") {
      std::string n = value(i, "--tour-rooms");
      char* end = nullptr;
      long v = std::strtol(n.c_str(), &end, 10);
      if (o.error.empty() && (end == n.c_str() || *end != '\0' || v < 1 || v > 1000))
        o.error = "--tour-rooms needs a number from 1 to 1000";
      o.tourRooms = static_cast<int>(v);
    } else if (a == "--think-ms") {
      std::string n = value(i, "--think-ms");
      char* end = nullptr;
      long v = std::strtol(n.c_str(), &end, 10);
      // Zero is a legal pause here, so the test for no digits matters: "abc" also converts to 0
      // and would otherwise pass the range check.
      if (o.error.empty() && (end == n.c_str() || *end != '\0' || v < 0 || v > 5000))
        o.error = "--think-ms needs a number from 0 to 5000";
      o.thinkMs = static_cast<int>(v);
    } else if (a == "--speed") {
      std::string n = value(i, "--speed");
      char* end = nullptr;
      long v = std::strtol(n.c_str(), &end, 10);
      if (o.error.empty() && (end == n.c_str() || *end != '\0' || v < 1 || v > 8))
        o.error = "--speed needs a number from 1 to 8";
      o.speed = static_cast<int>(v);
    } else if (a == "--announce-room") {
      o.announceRoom = true;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--replay-export") {
      o.replayExportDir = value(i, "--replay-export");
    } else if (a == "--size") {
      std::string s = value(i, "--size");
      if (o.error.empty() && !parseSize(s, o.width, o.height)) o.error = "--size needs WxH, e.g. 1280x720";
    } else if (!a.empty() && a[0] != '-' && o.uiTestScene.empty()) {
      // A bare argument counts only while no scene is set: in "a.xml b.xml" the second is reported
      // as unknown. A later --ui-test still replaces the scene.
      o.uiTestScene = a;
    } else {
      o.error = "unknown argument: " + a;
    }
  }
  // Done after the loop so that --window wins over --screenshot and --headless in either order.
  if (o.window) o.headless = false;
  return o;
}

}  // namespace host
