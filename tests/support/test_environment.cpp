// Linked into every test program. No test may depend on a display or a sound card, so
// SDL is pointed at its dummy drivers; and no test may share files with another test
// program running in parallel, so each program gets a writable folder of its own,
// removed at exit. A caller's own choice of either is kept.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

std::string& ownWritableDir() {
  static std::string dir;
  return dir;
}

void removeOwnWritableDir() {
  std::error_code ec;
  if (!ownWritableDir().empty()) std::filesystem::remove_all(ownWritableDir(), ec);
}

const bool kEnvironmentSet = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!getenv("KIV_WRITABLE_DIR")) {
    char pattern[] = "/tmp/kivmj-writable-XXXXXX";
    if (const char* made = mkdtemp(pattern)) {
      ownWritableDir() = made;
      setenv("KIV_WRITABLE_DIR", made, 1);
      atexit(removeOwnWritableDir);
    }
  }
  return true;
}();

}  // namespace
