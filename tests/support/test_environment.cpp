// Linked into every test program: no test may depend on a display or a sound card, so
// SDL is pointed at its dummy drivers before any test runs (unless the caller chose).
#include <cstdlib>

namespace {

const bool kEnvironmentSet = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
