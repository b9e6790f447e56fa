// Picks the back end for the host: a window when a display is there and headless is
// not asked for, otherwise (or when the window fails) the offscreen surface.
#pragma once

#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace engine {

std::unique_ptr<RenderBackend> createRenderBackend(const std::string& title, int width, int height,
                                                   bool headless);

}  // namespace engine
