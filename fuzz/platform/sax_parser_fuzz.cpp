// Feeds arbitrary bytes to the SAX parser and to the readers built on it; none may
// crash or read outside the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/frame_list_reader.h"
#include "engine/platform/sax_parser.h"

namespace {

class CountingDelegate : public engine::SAXDelegator {
 public:
  void startElement(void*, const char* name, const char** atts) override {
    total += name[0];
    for (int i = 0; atts[i]; i += 2) total += atts[i][0] + atts[i + 1][0];
  }
  void endElement(void*, const char* name) override { total += name[0]; }
  void textHandler(void*, const char* s, int len) override {
    if (len > 0) total += s[len - 1];
  }
  long total = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::setLogToStderr(false);
  CountingDelegate delegate;
  engine::SAXParser parser;
  parser.setDelegator(&delegate);
  parser.parse(reinterpret_cast<const char*>(data), size);
  std::vector<engine::FrameListEntry> entries;
  engine::readFrameListData(std::string(reinterpret_cast<const char*>(data), size), "fuzz", 64, 64, entries);
  return 0;
}
