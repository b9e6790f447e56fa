// Screen capture to a PNG file. captureScreen asks the current renderer to write the
// next drawn frame to `filename` and then calls back with (success, full path). A
// relative file name goes into the writable folder; an absolute one is used as it is.
// Without a current renderer the callback is told failure at once.
#pragma once

#include <functional>
#include <string>

namespace engine {

class RenderBackend;

using CaptureCallback = std::function<void(bool succeed, const std::string& outputFile)>;

// Writes what the back end holds now as a PNG; false when it cannot read or write.
bool captureBackendToFile(RenderBackend& backend, const std::string& path);
// The file a capture of `filename` is written to.
std::string captureOutputPath(const std::string& filename);

namespace utils {
void captureScreen(const CaptureCallback& callback, const std::string& filename);
}  // namespace utils

}  // namespace engine
