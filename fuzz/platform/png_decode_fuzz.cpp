// Feeds arbitrary bytes to the image decoder (downloaded head images reach it) and to
// the header reader that lazily decoded textures rely on: neither may crash, read
// outside the input or allocate for a size it refuses; a decoded image always has the
// size its header declares.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/image_codec.h"

// SDL keeps a few bytes of its own for the process (its error text among them) once an
// image of another format has gone through SDL_image: not the decoder's to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int width = 0, height = 0;
  const bool header = engine::readPngSize(data, size, width, height);
  engine::DecodedImage image;
  std::string error;
  if (engine::decodeImage(data, size, image, error)) {
    if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) std::abort();
    if (header && (image.width != width || image.height != height)) std::abort();
  }
  return 0;
}
