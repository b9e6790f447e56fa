// The floor a cold start is measured against: a process that starts SDL as the host does
// (its event subsystem and a 1280x720 software surface), parses the given XML files with
// a SAX parser that does nothing with them, and decodes the given PNG files. Exit code 0
// when every file was read.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/image_codec.h"
#include "engine/platform/sax_parser.h"
#include "engine/render/sdl_event_pump.h"
#include "engine/render/sdl_offscreen_backend.h"

namespace {

class NullDelegator : public engine::SAXDelegator {
 public:
  void startElement(void*, const char*, const char**) override { ++elements; }
  void endElement(void*, const char*) override {}
  long elements = 0;
};

bool endsWith(const std::string& s, const char* tail) {
  std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::setLogToStderr(false);
  engine::SdlEventPump pump;
  engine::SdlOffscreenBackend surface(1280, 720);
  int failures = surface.isReady() ? 0 : 1;
  NullDelegator counter;
  for (int i = 1; i < argc; ++i) {
    std::string path = argv[i];
    std::vector<uint8_t> data = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty()) {
      ++failures;
    } else if (endsWith(path, ".png")) {
      engine::DecodedImage image;
      std::string error;
      if (!engine::decodeImage(data.data(), data.size(), image, error)) ++failures;
    } else {
      engine::SAXParser parser;
      parser.init("UTF-8");
      parser.setDelegator(&counter);
      if (!parser.parse(reinterpret_cast<const char*>(data.data()), data.size())) ++failures;
    }
  }
  if (failures) std::fprintf(stderr, "startup_anchor: %d files unread\n", failures);
  return failures ? 1 : 0;
}
