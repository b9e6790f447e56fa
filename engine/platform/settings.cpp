/*
 * Keeps text settings in one map that the XML reader and the command line both fill through set(),
 * so whichever runs last wins for a key. loadFile() feeds the parser's start tags to a
 * SettingsReader, which stores entries as they arrive; those read before a parse error stay even
 * though it returns false. The getters fall back to the caller's default without reporting
 * anything. Overrides are logged through printable(), which masks the value when isSecret()
 * accepts the key.
 */
#include "engine/platform/settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/sax_parser.h"

namespace engine {
namespace {

const char* kTag = "Settings";

std::string lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 0x7F are where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Collects <Setting Key=".." Value=".."/> elements at any depth.
class SettingsReader : public SAXDelegator {
 public:
  // Both arguments are kept by reference and must outlive the reader; loadFile() uses it for a
  // single parse.
  explicit SettingsReader(Settings& settings, const std::string& source) : settings_(settings), source_(source) {}
  void startElement(void*, const char* name, const char** atts) override {
    if (std::strcmp(name, "Setting") != 0) return;
    const char* key = findAttribute(atts, "Key");
    const char* value = findAttribute(atts, "Value");
    // An empty Key counts as missing. A missing Value is stored as empty text instead, so has() is
    // true for that key while getInt() still gives its default.
    if (!key || !*key) {
      logError(kTag, "%s: a Setting without Key is ignored", source_.c_str());
      return;
    }
    settings_.set(key, value ? value : "");
  }
  void endElement(void*, const char*) override {}

 private:
  Settings& settings_;
  const std::string& source_;
};

}  // namespace

Settings& Settings::instance() {
  static Settings* settings = new Settings();
  return *settings;
}

bool Settings::loadFile(const std::string& path) {
  SAXParser parser;
  parser.init("UTF-8");
  SettingsReader reader(*this, path);
  parser.setDelegator(&reader);
  parser.setQuiet(true);
  if (!parser.parse(path)) {
    logError(kTag, "settings file not read: %s", parser.lastError().c_str());
    return false;
  }
  logDebug(kTag, "read settings file %s", path.c_str());
  return true;
}

void Settings::applyArgs(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!argv[i]) continue;
    std::string arg = argv[i];
    std::string pair;
    if (arg == "--set" && i + 1 < argc && argv[i + 1]) {
      // Advancing i consumes the pair, so it is not examined again as an option. A last "--set"
      // with nothing after it matches neither branch and is skipped without a log line.
      pair = argv[++i];
    } else if (arg.compare(0, 6, "--set=") == 0) {
      pair = arg.substr(6);
    } else {
      continue;
    }
    // Only the first '=' splits, so "Mode=a=b" stores "a=b" under Mode. "Mode=" is accepted as an
    // empty value, "=a" is not.
    size_t eq = pair.find('=');
    if (eq == std::string::npos || eq == 0) {
      logError(kTag, "ignored --set without Key=Value");
      continue;
    }
    std::string key = pair.substr(0, eq);
    set(key, pair.substr(eq + 1));
    logDebug(kTag, "override %s = %s", key.c_str(), printable(key).c_str());
  }
}

void Settings::set(const std::string& key, const std::string& value) { values_[key] = value; }

std::string Settings::get(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

int Settings::getInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.empty()) return def;
  const char* text = it->second.c_str();
  char* end = nullptr;
  // strtol sets errno only on failure, so an old value has to be cleared first. With the trailing
  // blanks skipped below, " 42 " gives 42, while "42x" and "4.2" give def.
  errno = 0;
  long v = std::strtol(text, &end, 10);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (errno != 0 || end == text || *end != '\0' || v < INT_MIN || v > INT_MAX) return def;
  return static_cast<int>(v);
}

bool Settings::has(const std::string& key) const { return values_.count(key) != 0; }

std::vector<std::string> Settings::keys() const {
  std::vector<std::string> out;
  for (const auto& kv : values_) out.push_back(kv.first);
  return out;
}

void Settings::markSecret(const std::string& key) { secretKeys_.insert(key); }

bool Settings::isSecret(const std::string& key) const {
  if (secretKeys_.count(key)) return true;
  // The words match anywhere in the lowered name, so "MonkeyCount" is masked as well, because it
  // contains "key".
  std::string name = lower(key);
  for (const char* word : {"password", "secret", "key", "token"}) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

std::string Settings::printable(const std::string& key) const {
  if (isSecret(key)) return "***";
  return get(key);
}

void Settings::clear() {
  values_.clear();
  // The marks go too: a key hidden only by markSecret() must be marked again after this.
  secretKeys_.clear();
}

}  // namespace engine
