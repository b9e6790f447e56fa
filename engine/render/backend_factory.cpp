/*
 * Decides from the headless flag and the environment whether to try an SDL window, and builds an
 * offscreen back end in the remaining cases.
 */
#include "engine/render/backend_factory.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/sdl_offscreen_backend.h"
#include "engine/render/sdl_window_backend.h"

namespace engine {

namespace {

bool displayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // These two SDL drivers show nothing, so they overrule DISPLAY and WAYLAND_DISPLAY, which are
  // tested only for being set, not for their content.
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

std::unique_ptr<RenderBackend> createRenderBackend(const std::string& title, int width, int height,
                                                   bool headless) {
  if (!headless && displayAvailable()) {
    auto window = std::make_unique<SdlWindowBackend>(title, width, height);
    // A window that is not ready is destroyed at the end of this block, before the offscreen back
    // end is built.
    if (window->isReady()) return window;
    logError("render", "no window; drawing offscreen");
  }
  return std::make_unique<SdlOffscreenBackend>(width, height);
}

}  // namespace engine
