/*
 * Keeps one static set of cipher constants and a loaded flag, both set only after a file has
 * parsed completely.
 */
#include "GameLib/Kernel/network/NetCipher.h"

#include "engine/core/log.h"
#include "engine/platform/settings.h"

namespace {

CipherConstants& slot() {
  static CipherConstants constants;
  return constants;
}
bool& loaded() {
  static bool on = false;
  return on;
}

}  // namespace

bool loadNetCipherFile(const std::string& path) {
  std::string error;
  CipherConstants parsed;
  if (!CipherConstants::fromFile(path, parsed, error)) {
    engine::logError("NetCipher", "%s", error.c_str());
    return false;
  }
  // Assigned into the same object, so references handed out earlier by netCipher() see the new
  // values.
  slot() = parsed;
  loaded() = true;
  return true;
}

bool loadNetCipher() {
  return loadNetCipherFile(engine::Settings::instance().get("CipherFile", "config/cipher.json"));
}

bool isNetCipherLoaded() { return loaded(); }

const CipherConstants& netCipher() { return slot(); }
