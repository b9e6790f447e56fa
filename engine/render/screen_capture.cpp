/*
 * Saves a back end's current pixels as a PNG file, and passes capture requests to the current
 * renderer, which carries them out with its next frame. A failure is logged and reported through
 * the return value or the callback.
 */
#include "engine/render/screen_capture.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/image_codec.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"

namespace engine {

bool captureBackendToFile(RenderBackend& backend, const std::string& path) {
  std::vector<uint8_t> rgba;
  if (!backend.readPixels(rgba)) {
    logError("render", "capture: cannot read the frame");
    return false;
  }
  // The frame is opaque on screen whatever alpha the blending left behind.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  if (!savePng(path, backend.pixelWidth(), backend.pixelHeight(), rgba)) {
    logError("render", "capture: cannot write %s", path.c_str());
    return false;
  }
  return true;
}

std::string captureOutputPath(const std::string& filename) {
  // A leading slash marks an absolute path, which is used as it is; other names, including an
  // empty one, are appended to the writable path.
  if (!filename.empty() && filename[0] == '/') return filename;
  return FileUtils::getInstance()->getWritablePath() + filename;
}

namespace utils {

void captureScreen(const CaptureCallback& callback, const std::string& filename) {
  Renderer* renderer = Renderer::current();
  if (!renderer) {
    logError("render", "capture: no renderer");
    // Without a renderer no frame will come to answer the request, so the callback runs at once,
    // before this call returns.
    if (callback) callback(false, captureOutputPath(filename));
    return;
  }
  renderer->captureScreen(callback, filename);
}

}  // namespace utils

}  // namespace engine
