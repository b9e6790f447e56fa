/*
 * Turns the Frame elements of an XML list into FrameListEntry values. Both entry points end in
 * readFrameListData, which runs a SAXParser with a FrameListDelegate; the delegate checks each
 * Frame in readEntry and appends the good ones in file order. A bad entry costs only itself,
 * whereas malformed XML ends the run with false.
 */
#include "engine/platform/frame_list_reader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/sax_parser.h"

namespace engine {
namespace {

const char* kTag = "FrameList";

// Reads exactly `count` finite numbers separated by single spaces.
bool readNumbers(const char* text, int count, float* out) {
  if (!text) return false;
  const char* p = text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      if (*p != ' ') return false;
      ++p;
    }
    // strtof would skip leading blanks by itself, so this test is what refuses a second space: "1
    // 2" fails here, and so does an empty text.
    if (*p == '\0' || *p == ' ') return false;
    char* end = nullptr;
    float v = std::strtof(p, &end);
    if (end == p || !std::isfinite(v)) return false;
    out[i] = v;
    p = end;
  }
  // Left-over text is an error too: with a count of 2, "1 2 3" and "1 2px" are both refused.
  return *p == '\0';
}

// Other spellings, and a missing attribute, count as false without an error.
bool readBool(const char* text) {
  return text && (std::strcmp(text, "1") == 0 || std::strcmp(text, "true") == 0 || std::strcmp(text, "True") == 0);
}

// Keeps references to the source name and the output vector, so it must not outlive the call that
// made it.
class FrameListDelegate : public SAXDelegator {
 public:
  FrameListDelegate(const std::string& source, int w, int h, std::vector<FrameListEntry>& out)
      : source_(source), imageWidth_(w), imageHeight_(h), out_(out) {}

  void startElement(void*, const char* name, const char** atts) override {
    if (std::strcmp(name, "Frame") != 0) return;
    FrameListEntry entry;
    std::string why;
    if (readEntry(atts, entry, why)) {
      out_.push_back(entry);
    } else {
      const char* frameName = findAttribute(atts, "Name");
      logError(kTag, "%s: frame '%s' skipped: %s", source_.c_str(), frameName ? frameName : "", why.c_str());
    }
  }
  void endElement(void*, const char*) override {}

 private:
  // On failure `e` may be partly filled; startElement drops it and logs `why`.
  bool readEntry(const char** atts, FrameListEntry& e, std::string& why) const {
    const char* name = findAttribute(atts, "Name");
    if (!name || !*name) return fail(why, "no Name");
    e.name = name;
    float r[4];
    if (!readNumbers(findAttribute(atts, "Rect"), 4, r)) return fail(why, "Rect is not \"x y w h\"");
    if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0) return fail(why, "Rect is empty or negative");
    e.rect = Rect(r[0], r[1], r[2], r[3]);
    e.rotated = readBool(findAttribute(atts, "Rotated"));
    // Rect holds the size as shown, so a rotated frame swaps it for the bounds check. "10 20 30
    // 40" with Rotated="1" covers 40 x 30 pixels and needs an image of at least 50 x 50. The check
    // runs only when both image sizes are positive.
    float covered[2] = {e.rotated ? r[3] : r[2], e.rotated ? r[2] : r[3]};
    if (imageWidth_ > 0 && imageHeight_ > 0 && (r[0] + covered[0] > imageWidth_ || r[1] + covered[1] > imageHeight_)) {
      return fail(why, "Rect reaches outside the image");
    }
    float v[2] = {0, 0};
    const char* offset = findAttribute(atts, "Offset");
    if (offset && !readNumbers(offset, 2, v)) return fail(why, "Offset is not \"x y\"");
    e.offset = Vec2(v[0], v[1]);
    // Starts as the Rect's size, which stays in place when Original is absent.
    float s[2] = {r[2], r[3]};
    const char* original = findAttribute(atts, "Original");
    if (original && (!readNumbers(original, 2, s) || s[0] <= 0 || s[1] <= 0)) return fail(why, "Original is not \"w h\"");
    e.originalSize = Size(s[0], s[1]);
    return true;
  }
  static bool fail(std::string& why, const char* text) {
    why = text;
    return false;
  }

  const std::string& source_;
  int imageWidth_;
  int imageHeight_;
  std::vector<FrameListEntry>& out_;
};

}  // namespace

// `out` is appended to, not cleared, and duplicate names are all kept. Skipped entries do not
// change the result, which tells only whether the XML was parsed to its end.
bool readFrameListData(const std::string& data, const std::string& sourceName, int imageWidth, int imageHeight,
                       std::vector<FrameListEntry>& out) {
  SAXParser parser;
  parser.init("UTF-8");
  FrameListDelegate delegate(sourceName, imageWidth, imageHeight, out);
  parser.setDelegator(&delegate);
  return parser.parse(data.data(), data.size(), sourceName);
}

bool readFrameList(const std::string& listFile, int imageWidth, int imageHeight, std::vector<FrameListEntry>& out) {
  std::string data;
  if (!FileUtils::getInstance()->readFile(listFile, data)) {
    logError(kTag, "frame list %s not found", listFile.c_str());
    return false;
  }
  return readFrameListData(data, listFile, imageWidth, imageHeight, out);
}

}  // namespace engine
