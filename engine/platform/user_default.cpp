/*
 * Keeps a map of texts in step with an XML file. The typed setters format their value and go
 * through store(), which rewrites the whole file; the typed getters parse the text back or return
 * the default. The constructor loads the file and takes its entries only if all of them are
 * readable. attribute() and readText() are the two ends of the same encoding and must agree on the
 * plain and Hex names. dirty_ marks a map whose last write failed, which flush() or the next
 * store() tries again.
 */
#include "engine/platform/user_default.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/sax_parser.h"

namespace engine {
namespace {

const char* kTag = "UserDefault";
const char* kFileName = "UserDefault.xml";
UserDefault* gInstance = nullptr;

// Whether the text is valid UTF-8 made only of characters XML 1.0 can carry.
bool isPlainXmlText(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
      ++i;
      continue;
    }
    // The lead byte gives the number of continuation bytes: 110xxxxx one, 1110xxxx two, 11110xxx
    // three. A stray continuation byte gives -1.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return false;
    // The last continuation byte sits at i + extra, so a text cut off inside a character is
    // rejected before it is read.
    if (i + static_cast<size_t>(extra) >= s.size()) return false;
    // The mask keeps the payload bits of the lead byte. For C3 A9 it is 0x1F, leaving 3; the loop
    // then makes (3 << 6) | 0x29 = 0xE9.
    unsigned long cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static const unsigned long kMin[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 decodes to 0, below the 0x80 that two bytes need), values past
    // the Unicode range, surrogates, and the two noncharacters that XML excludes.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

std::string escapeXml(const std::string& s) {
  std::string out;
  for (char ch : s) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // Tab, newline and carriage return need character references, since an XML parser turns the
      // raw characters into spaces inside an attribute value.
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out += ch;
    }
  }
  return out;
}

std::string toHex(const std::string& s) {
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  // The bytes are taken as unsigned so that c >> 4 stays within 0 to 15 as an index.
  for (unsigned char c : s) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

bool fromHex(const char* text, std::string& out) {
  out.clear();
  size_t n = std::strlen(text);
  // Empty text is valid and decodes to an empty string. On a bad digit, out may already hold the
  // bytes before it, so callers must use it only when the result is true.
  if (n % 2) return false;
  auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
  for (size_t i = 0; i < n; i += 2) {
    int hi = digit(text[i]), lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

// "Key"/"Value" or "KeyHex"/"ValueHex" attribute pair written for one text.
std::string attribute(const char* name, const std::string& text) {
  // A zero byte or broken UTF-8 would make the parser reject the whole file, so such text is
  // written in hex: the bytes 00 FF under "Key" become KeyHex="00ff".
  if (isPlainXmlText(text)) return std::string(name) + "=\"" + escapeXml(text) + "\"";
  return std::string(name) + "Hex=\"" + toHex(text) + "\"";
}

bool readText(const char** atts, const char* name, std::string& out) {
  // The plain attribute wins when both forms are present.
  if (const char* plain = findAttribute(atts, name)) {
    out = plain;
    return true;
  }
  std::string hexName = std::string(name) + "Hex";
  const char* hex = findAttribute(atts, hexName.c_str());
  return hex && fromHex(hex, out);
}

class StoreReader : public SAXDelegator {
 public:
  explicit StoreReader(std::map<std::string, std::string>& values) : values_(values) {}
  void startElement(void*, const char* name, const char** atts) override {
    if (std::strcmp(name, "Entry") != 0) return;
    std::string key, value;
    if (readText(atts, "Key", key) && readText(atts, "Value", value)) {
      values_[key] = value;
    } else {
      // One unreadable entry condemns the whole file: parsing goes on, but load() then discards
      // everything collected.
      bad_ = true;
    }
  }
  void endElement(void*, const char*) override {}
  bool bad() const { return bad_; }

 private:
  std::map<std::string, std::string>& values_;
  bool bad_ = false;
};

}  // namespace

UserDefault* UserDefault::getInstance() {
  if (!gInstance) gInstance = new UserDefault();
  return gInstance;
}

void UserDefault::resetInstance() {
  // A pending change gets one more attempt at being written. Pointers obtained from getInstance()
  // are invalid afterwards.
  if (gInstance) gInstance->flush();
  delete gInstance;
  gInstance = nullptr;
}

UserDefault::UserDefault() : path_(FileUtils::getInstance()->getWritablePath() + kFileName) { load(); }

void UserDefault::load() {
  std::string data;
  if (!FileUtils::getInstance()->readFile(path_, data)) return;  // no store yet
  // Entries are collected in a separate map, so a file that fails halfway leaves values_ empty and
  // not partly filled.
  std::map<std::string, std::string> values;
  StoreReader reader(values);
  SAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(&reader);
  parser.setQuiet(true);
  bool parsed = parser.parse(data.data(), data.size(), path_);
  if (parsed && !reader.bad()) {
    values_ = std::move(values);
    return;
  }
  // Kept aside so that the next write does not destroy what may still be recovered.
  std::string aside = path_ + ".corrupt";
  std::rename(path_.c_str(), aside.c_str());
  logError(kTag, "settings store %s is corrupt (%s); starting empty, old file kept as %s", path_.c_str(),
           parsed ? "bad entry" : parser.lastError().c_str(), aside.c_str());
}

bool UserDefault::save() {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserDefault>\n";
  for (const auto& kv : values_) {
    xml += "  <Entry " + attribute("Key", kv.first) + " " + attribute("Value", kv.second) + "/>\n";
  }
  xml += "</UserDefault>\n";
  dirty_ = !FileUtils::writeFileAtomically(path_, xml.data(), xml.size(), 0600);
  return !dirty_;
}

bool UserDefault::flush() { return dirty_ ? save() : true; }

void UserDefault::store(const std::string& key, const std::string& text) {
  auto it = values_.find(key);
  // An unchanged value costs no write, unless the last write failed; then even the same value
  // triggers a retry.
  if (it != values_.end() && it->second == text && !dirty_) return;
  values_[key] = text;
  save();
}

bool UserDefault::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void UserDefault::deleteValueForKey(const std::string& key) {
  // erase() returns 0 for an absent key, and the file is then left alone.
  if (values_.erase(key)) save();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // "1" and "0" are accepted besides the words setBoolForKey() writes, so an integer 1 reads back
  // as true.
  if (it->second == "true" || it->second == "1") return true;
  if (it->second == "false" || it->second == "0") return false;
  return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const char* text = it->second.c_str();
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 10);
  // The number must run to the end of the text: "", "12px", "3.5" and "12 " all give the default.
  if (end == text || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) return defaultValue;
  return static_cast<int>(v);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const char* text = it->second.c_str();
  char* end = nullptr;
  float v = std::strtof(text, &end);
  // strtof accepts "inf" and "nan" and returns infinity on overflow; the finite test turns all of
  // these into the default.
  if (end == text || *end != '\0' || !std::isfinite(v)) return defaultValue;
  return v;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { store(key, value ? "true" : "false"); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { store(key, std::to_string(value)); }

void UserDefault::setFloatForKey(const std::string& key, float value) {
  char buffer[32];
  // Nine significant digits are enough to read back the same float: 0.1f is stored as
  // "0.100000001".
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  store(key, buffer);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { store(key, value); }

}  // namespace engine
