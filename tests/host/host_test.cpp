// The desktop host: its command line, and the program itself run headless with a
// screenshot of the UI-test viewer and of the logon background.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/file_utils.h"
#include "engine/platform/image_codec.h"
#include "engine/process/child_process.h"
#include "host/HostOptions.h"
#include "tests/support/temp_dir.h"

namespace {

// Puts a program name in front, so that the given arguments start at argv[1] as on a real command
// line. The pointers are collected only after that insert, since inserting can move the strings,
// and they point into this function's own copy of the arguments, which lives until the parser has
// returned.
host::HostOptions parse(std::vector<std::string> args) {
  args.insert(args.begin(), "kivmj");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  return host::parseHostOptions(static_cast<int>(argv.size()), argv.data());
}

// All these flags share one command line, so a flag that took too many or too few values would
// shift the ones after it. The scene file is the bare argument at the end. Parsing an empty list
// shows the values that hold when a flag is absent.
TEST(HostOptions, ReadsEveryFlag) {
  host::HostOptions o = parse({"--config", "c.xml", "--assets", "a", "--set", "LoginHost=h", "--frames", "5",
                               "--size", "1024x768", "--screenshot", "out", "--auto-play", "--replay-export", "rep", "Script/X.xml"});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.configFile, "c.xml");
  EXPECT_EQ(o.assetsDir, "a");
  ASSERT_EQ(o.settingArgs.size(), 1u);
  EXPECT_EQ(o.settingArgs[0], "LoginHost=h");
  EXPECT_EQ(o.frames, 5);
  EXPECT_EQ(o.width, 1024);
  EXPECT_EQ(o.height, 768);
  EXPECT_EQ(o.screenshotDir, "out");
  EXPECT_TRUE(o.headless) << "a screenshot run never opens a window";
  EXPECT_EQ(o.uiTestScene, "Script/X.xml");
  EXPECT_TRUE(o.autoPlay);
  EXPECT_FALSE(parse({}).autoPlay);
  EXPECT_EQ(o.replayExportDir, "rep");
  EXPECT_EQ(parse({}).replayExportDir, "");
}

// Here --screenshot comes with --window, the one difference that keeps headless false. A think
// time of 0 is a legal value and must not be mistaken for an absent flag, whose value is 400.
TEST(HostOptions, ReadsTheTourFlags) {
  host::HostOptions o = parse({"--tour", "--tour-deals", "16", "--tour-stop-after", "2", "--speed", "4",
                               "--screenshot", "shots", "--window", "--tour-rooms", "3", "--think-ms", "0"});
  EXPECT_EQ(o.error, "");
  EXPECT_TRUE(o.tour);
  EXPECT_TRUE(o.autoPlay) << "the tour plays on auto-play";
  EXPECT_EQ(o.tourDeals, 16);
  EXPECT_EQ(o.tourStopAfter, 2);
  EXPECT_EQ(o.tourRooms, 3);
  EXPECT_EQ(o.thinkMs, 0);
  EXPECT_EQ(o.speed, 4);
  EXPECT_EQ(o.screenshotDir, "shots");
  EXPECT_FALSE(o.headless) << "--window keeps the window for a screenshot run";
  // A line with only an unrelated flag shows the tour defaults: 8 deals, 1 room, 400 ms of
  // thinking and speed 1.
  host::HostOptions plain = parse({"--announce-room"});
  EXPECT_TRUE(plain.announceRoom);
  EXPECT_FALSE(plain.tour);
  EXPECT_EQ(plain.tourDeals, 8);
  EXPECT_EQ(plain.tourRooms, 1);
  EXPECT_EQ(plain.thinkMs, 400);
  EXPECT_EQ(plain.speed, 1);
}

TEST(HostOptions, RefusesMalformedCommandLines) {
  // Each entry breaks one rule: a flag without its value, a number out of range or with trailing
  // characters, a malformed size or setting, an unknown flag, a second scene file. The pairs 0 and
  // 1001 for rooms, and -1 and 5001 for the think time, probe both ends of a range.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"}, {"--frames", "0"}, {"--frames", "12x"}, {"--size", "100"}, {"--size", "10x10"},
      {"--set", "NoEquals"}, {"--bogus"}, {"a.xml", "b.xml"}, {"--replay-export"}, {"--tour-deals", "12"},
      {"--tour-deals"}, {"--tour-stop-after", "0"}, {"--tour-stop-after", "17"}, {"--speed", "9"}, {"--speed", "x"},
      {"--tour-rooms", "0"},  {"--tour-rooms", "1001"}, {"--tour-rooms"},
      {"--think-ms", "-1"},   {"--think-ms", "5001"}};
  // Only the presence of an error is checked, so its wording can change freely.
  for (const auto& args : bad) EXPECT_NE(parse(args).error, "") << args[0];
  EXPECT_TRUE(parse({"--help"}).showHelp);
}

// Runs kivmj from the repository root; returns its exit status (-1 when it did not end
// within two minutes).
int runHost(const std::vector<std::string>& args) {
  engine::ChildProcess host;
  // The wait is in milliseconds. A program that could not be started also gives -1, which differs
  // from the statuses 0, 1 and 2 the tests expect.
  return host.start(KIVMJ_PATH, args) ? host.wait(120000) : -1;
}

// A failed decode is recorded without stopping the test, so the caller still gets an image and its
// own size checks run on it.
engine::DecodedImage readPng(const std::string& path) {
  std::vector<uint8_t> data = engine::FileUtils::getInstance()->getDataFromFile(path);
  engine::DecodedImage image;
  std::string error;
  EXPECT_TRUE(engine::decodeImage(data.data(), data.size(), image, error)) << error;
  return image;
}

TEST(HostProgram, ScreenshotOfTheUITestViewer) {
  engine::testing_support::TempDir temp;  // removed with what kivmj wrote there
  const std::string& dir = temp.path();
  ASSERT_FALSE(dir.empty());
  // The exit status is asserted before the file is read: the screenshot is written by the child
  // process, and only a finished run with status 0 is worth decoding.
  ASSERT_EQ(runHost({"Script/SampleScence.xml", "--screenshot", dir, "--frames", "3"}), 0);
  engine::DecodedImage image = readPng(dir + "/screen.png");
  EXPECT_EQ(image.width, 1280);
  EXPECT_EQ(image.height, 720);
}

TEST(HostProgram, ScreenshotOfTheLogonBackgroundAtAnotherSize) {
  engine::testing_support::TempDir temp;  // removed with what kivmj wrote there
  const std::string& dir = temp.path();
  ASSERT_FALSE(dir.empty());
  ASSERT_EQ(runHost({"--screenshot", dir, "--frames", "2", "--size", "960x720"}), 0);
  engine::DecodedImage image = readPng(dir + "/screen.png");
  // Fatal, because the byte offset below is computed with a row width of 960.
  ASSERT_EQ(image.width, 960);
  // The background fills the whole window: beside the logon screen's middle column
  // (logo, button) the greenish felt shows.
  size_t centre = (static_cast<size_t>(360) * 960 + 60) * 4;
  // Column 60 of row 360 starts at byte (360 * 960 + 60) * 4 = 1382640; the check covers its red,
  // green and blue bytes.
  ASSERT_LT(centre + 2, image.rgba.size());
  // Green above red is enough here, so the test does not depend on an exact shade.
  EXPECT_GT(image.rgba[centre + 1], image.rgba[centre]);
}

// The two failures have different statuses: 1 when start-up stops on the missing file, 2 when the
// command line itself is refused. The path lies in the test's own temporary directory, where
// nothing has created a none.json.
TEST(HostProgram, MissingCipherFileStopsStartUp) {
  engine::testing_support::TempDir temp;  // removed with what kivmj wrote there
  const std::string& dir = temp.path();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(runHost({"--set", "CipherFile=" + dir + "/none.json", "--screenshot", dir}), 1);
  EXPECT_EQ(runHost({"--bogus"}), 2);
}

}  // namespace
