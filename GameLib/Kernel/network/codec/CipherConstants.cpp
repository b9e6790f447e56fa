#include "GameLib/Kernel/network/codec/CipherConstants.h"

#include <fstream>
#include <sstream>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace {

bool readUint32(const rapidjson::Document& doc, const char* key, uint32_t& out, std::string& error) {
  auto it = doc.FindMember(key);
  if (it == doc.MemberEnd()) {
    error = std::string("missing field \"") + key + "\"";
    return false;
  }
  // Negative numbers, fractions and strings stop here; GetUint64 below must not be given them.
  if (!it->value.IsUint() && !it->value.IsUint64()) {
    error = std::string("field \"") + key + "\" is not a non-negative integer";
    return false;
  }
  uint64_t v = it->value.GetUint64();
  // 4294967295 passes and 4294967296 is refused, where the cast would have cut it to 0.
  if (v > 0xFFFFFFFFull) {
    error = std::string("field \"") + key + "\" does not fit 32 bits";
    return false;
  }
  out = static_cast<uint32_t>(v);
  return true;
}

bool readSendMap(const rapidjson::Document& doc, CipherConstants& out, std::string& error) {
  auto it = doc.FindMember("send_map");
  if (it == doc.MemberEnd() || !it->value.IsArray()) {
    error = "missing array \"send_map\"";
    return false;
  }
  const auto& array = it->value;
  if (array.Size() != 256) {
    error = "\"send_map\" must hold 256 entries";
    return false;
  }
  // 256 entries in 0-255 without a repeat must use each value once, so the inverse map has no
  // gaps. If entry 3 is 200, sendMap[3] is 200 and recvMap[200] is 3.
  std::array<bool, 256> seen{};
  for (rapidjson::SizeType i = 0; i < 256; ++i) {
    if (!array[i].IsUint() || array[i].GetUint() > 255) {
      error = "\"send_map\" entry " + std::to_string(i) + " is not in 0-255";
      return false;
    }
    unsigned v = array[i].GetUint();
    if (seen[v]) {
      error = "\"send_map\" is not a permutation (" + std::to_string(v) + " repeats)";
      return false;
    }
    seen[v] = true;
    out.sendMap[i] = static_cast<uint8_t>(v);
    out.recvMap[v] = static_cast<uint8_t>(i);
  }
  return true;
}

}  // namespace

bool CipherConstants::fromJson(const std::string& text, CipherConstants& out, std::string& error) {
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  if (doc.HasParseError()) {
    error = std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError());
    return false;
  }
  if (!doc.IsObject()) {
    error = "not a JSON object";
    return false;
  }
  // Filled aside so that out keeps its old contents when a later field fails.
  CipherConstants parsed;
  if (!readSendMap(doc, parsed, error)) return false;
  if (!readUint32(doc, "multiplier", parsed.multiplier, error)) return false;
  if (!readUint32(doc, "addend", parsed.addend, error)) return false;
  if (!readUint32(doc, "key_mask", parsed.keyMask, error)) return false;
  out = parsed;
  return true;
}

bool CipherConstants::fromFile(const std::string& path, CipherConstants& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read cipher file " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!fromJson(text.str(), out, error)) {
    error = "cipher file " + path + ": " + error;
    return false;
  }
  return true;
}

uint32_t cipherInitialKey(const CipherConstants& c, uint32_t seconds) {
  // Only the low 16 bits of the clock count: 65541 seconds enter as 5.
  return cipherNextKey(c, static_cast<uint16_t>(seconds % 65536), 0);
}
