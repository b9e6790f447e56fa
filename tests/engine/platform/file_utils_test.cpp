/*
 * Checks FileUtils on real files in a temporary folder: how a name becomes a path through the
 * search paths, how whole files are read and written, and how the writable folder is chosen.
 * FileUtils is one shared instance, so the fixture resets it before and after each test, and a
 * test sets the search paths it needs itself. Some checks use relative paths and hold only when
 * the working directory is the repository root.
 */
#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/core/log_capture.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

using testing_support::TempDir;

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fu = FileUtils::getInstance();
    fu->resetForTests();
    // A value from the caller's environment, or one left by an earlier test, would otherwise
    // override the default writable folder.
    unsetenv("KIV_WRITABLE_DIR");
  }
  void TearDown() override { fu->resetForTests(); }
  FileUtils* fu = nullptr;
  TempDir dir;
};

TEST_F(FileUtilsTest, NamesAreTriedUnderEachSearchPathInOrder) {
  dir.write("first/only_first.txt", "1");
  dir.write("first/both.txt", "first");
  dir.write("second/both.txt", "second");
  dir.write("second/only_second.txt", "2");
  // One path is given without a closing slash and one with it; the expected results have exactly
  // one slash either way.
  fu->setSearchPaths({dir.file("first"), dir.file("second") + "/"});
  struct Case {
    const char* name;
    std::string expected;
  } cases[] = {
      {"only_first.txt", dir.file("first/only_first.txt")},
      {"both.txt", dir.file("first/both.txt")},
      {"only_second.txt", dir.file("second/only_second.txt")},
      {"missing.txt", ""},
      {"", ""},
  };
  // A name present in both folders comes from the first, and a missing or empty name gives an
  // empty path.
  for (const auto& c : cases) EXPECT_EQ(fu->fullPathForFilename(c.name), c.expected) << c.name;
  EXPECT_EQ(fu->getSearchPaths()[0], dir.file("first") + "/");
}

TEST_F(FileUtilsTest, AbsoluteAndExistingRelativePathsAreTakenAsTheyAre) {
  std::string absolute = dir.write("abs.txt", "a");
  fu->setSearchPaths({dir.path()});
  EXPECT_EQ(fu->fullPathForFilename(absolute), absolute);
  // An absolute path that doesn't exist gives an empty result.
  EXPECT_EQ(fu->fullPathForFilename(dir.file("nope.txt")), "");
  // Tests run from the repository root, so this relative path exists as it is.
  EXPECT_EQ(fu->fullPathForFilename("CMakeLists.txt"), "CMakeLists.txt");
  // A folder is not a file.
  EXPECT_EQ(fu->fullPathForFilename(dir.path()), "");
}

TEST_F(FileUtilsTest, AFoundPathIsReadAsItIsWithoutSearchingAgain) {
  dir.write("paths/data.txt", "under the search path");
  dir.write("data.txt", "beside it");
  fu->setSearchPaths({dir.file("paths")});
  // The old content shows that a read replaces the string; the failed read further down must empty
  // it too.
  std::string out = "stale";
  // The name alone would be found under the search path; the path given is read instead.
  EXPECT_TRUE(fu->readFileAtPath(dir.file("data.txt"), out));
  EXPECT_EQ(out, "beside it");
  EXPECT_FALSE(fu->readFileAtPath("data.txt", out));  // not searched for
  EXPECT_EQ(out, "");
  EXPECT_FALSE(fu->readFileAtPath("", out));
  EXPECT_FALSE(fu->readFileAtPath(dir.path(), out));  // a folder
}

TEST_F(FileUtilsTest, DefaultSearchPathIsTheAssetsRoot) {
  // Relies on the reset in SetUp having put the default back after tests that set their own paths.
  ASSERT_EQ(fu->getSearchPaths(), std::vector<std::string>{"assets/"});
  EXPECT_EQ(fu->fullPathForFilename("loginBg.png"), "assets/loginBg.png");
}

TEST_F(FileUtilsTest, TextAndBytesRoundTrip) {
  std::string text = "line one\nline two\n";
  // Zero bytes would cut the data short if it were handled as a C string, and 10 and 13 would
  // change under newline conversion.
  std::vector<uint8_t> bytes = {0, 1, 2, 255, 0, 10, 13};
  ASSERT_TRUE(fu->writeStringToFile(text, dir.file("t.txt")));
  ASSERT_TRUE(fu->writeDataToFile(bytes, dir.file("b.bin")));
  EXPECT_EQ(fu->getStringFromFile(dir.file("t.txt")), text);
  EXPECT_EQ(fu->getDataFromFile(dir.file("b.bin")), bytes);
  EXPECT_TRUE(fu->isFileExist(dir.file("b.bin")));
  // Overwriting replaces the whole file and leaves no temporary file behind.
  ASSERT_TRUE(fu->writeStringToFile("x", dir.file("t.txt")));
  EXPECT_EQ(fu->getStringFromFile(dir.file("t.txt")), "x");
  EXPECT_FALSE(fu->isFileExist(dir.file("t.txt.tmp")));
  // An empty file reads as empty data.
  ASSERT_TRUE(fu->writeDataToFile({}, dir.file("empty")));
  EXPECT_TRUE(fu->isFileExist(dir.file("empty")));
  EXPECT_TRUE(fu->getDataFromFile(dir.file("empty")).empty());
}

TEST_F(FileUtilsTest, MissingFilesReadAsEmptyAndBadWritesFail) {
  EXPECT_EQ(fu->getStringFromFile(dir.file("none")), "");
  EXPECT_TRUE(fu->getDataFromFile(dir.file("none")).empty());
  // A failed read must clear the string, so a caller who ignores the result doesn't go on with old
  // data.
  std::string out = "old";
  EXPECT_FALSE(fu->readFile(dir.file("none"), out));
  EXPECT_EQ(out, "");
  LogCapture capture;
  // Writing doesn't create missing parent folders; it fails, and the log names the path.
  EXPECT_FALSE(fu->writeStringToFile("x", dir.file("no/such/folder/f.txt")));
  EXPECT_FALSE(fu->writeStringToFile("x", ""));
  EXPECT_TRUE(capture.contains("no/such/folder/f.txt"));
}

TEST_F(FileUtilsTest, WritableFolderFollowsOverrides) {
  // Neither level of this folder exists yet, so asking for the writable path has to create both.
  std::string fromEnv = dir.file("env/data");
  setenv("KIV_WRITABLE_DIR", fromEnv.c_str(), 1);
  EXPECT_EQ(fu->getWritablePath(), fromEnv + "/");
  EXPECT_TRUE(fu->isDirectoryExist(fromEnv));
  struct stat st;
  ASSERT_EQ(::stat(fromEnv.c_str(), &st), 0);
  // The mask keeps only the permission bits: the owner has full access, group and others none.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // The environment variable is still set here, so this also shows that an explicitly chosen
  // folder wins over it.
  fu->setWritablePath(dir.file("chosen"));
  EXPECT_EQ(fu->getWritablePath(), dir.file("chosen") + "/");
  EXPECT_TRUE(fu->isDirectoryExist(dir.file("chosen")));
}

TEST_F(FileUtilsTest, WritableFolderDefaultsToXdgDataHomeThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv and unsetenv may invalidate the pointers from getenv;
  // afterwards the pointers serve only to tell whether a variable was set.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  setenv("XDG_DATA_HOME", dir.file("xdg").c_str(), 1);
  EXPECT_EQ(fu->getWritablePath(), dir.file("xdg") + "/kivmj/");
  // With this variable gone the next call falls back to HOME, which also shows that the folder is
  // worked out again and not kept from the call before.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", dir.file("home").c_str(), 1);
  EXPECT_EQ(fu->getWritablePath(), dir.file("home") + "/.local/share/kivmj/");
  EXPECT_TRUE(fu->isDirectoryExist(dir.file("home/.local/share/kivmj")));
  // If the variable was unset at the start it already is again, so only an earlier value needs
  // putting back.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace engine
