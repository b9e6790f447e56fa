/*
 * Stateless text helpers over std::string. The UTF-8 functions share one rule: utf8Length reads a
 * sequence's length from its first byte, parseUTF8 cuts the text by it, and subUTF8 counts in
 * those pieces. Failing conversions and oversized texts give a usable result instead of an error
 * code.
 */
#include "GameLib/Game/Script/UtilityString.h"

#include <iconv.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"

namespace utility {

std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  if (separator.empty()) return {text};
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    if (at == std::string::npos) break;
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  // The rest after the last separator is always added, so "a,,b" gives "a", "", "b" and "a," gives
  // "a", "".
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string paseInt(int value, int width) {
  // Eleven places hold the longest int, "-2147483648". The sign counts towards the width: -5 at
  // width 3 gives "-05".
  width = std::clamp(width, 1, 11);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

std::string StringReplace(const std::string& text, const std::string& from, const std::string& to, bool all) {
  if (from.empty()) return text;
  std::string result = text;
  size_t at = result.find(from);
  while (at != std::string::npos) {
    result.replace(at, from.size(), to);
    if (!all) break;
    // Continuing behind the inserted text keeps the loop finite when `to` contains `from`, as in
    // replacing "a" by "aa".
    at = result.find(from, at + to.size());
  }
  return result;
}

std::string a_u8(const std::string& gbk) {
  if (gbk.empty()) return gbk;
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) return gbk;
  // A GBK character (1 or 2 bytes) becomes at most 3 UTF-8 bytes.
  std::string out(gbk.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(gbk.data());
  size_t inLeft = gbk.size();
  char* outPtr = &out[0];
  size_t outLeft = out.size();
  size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // An invalid or cut-off sequence drops the partial output, so the caller gets either a full
  // conversion or the input.
  if (rc == static_cast<size_t>(-1) || inLeft != 0) return gbk;
  // outLeft is the unused tail of the buffer, cut off here.
  out.resize(out.size() - outLeft);
  return out;
}

namespace {
size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC0 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xF8 && lead <= 0xFB) return 5;
  if (lead >= 0xFC && lead <= 0xFD) return 6;
  // Continuation bytes (0x80 to 0xBF) and 0xFE and 0xFF count as one, so parseUTF8 moves forward
  // on malformed text too.
  return 1;
}
}  // namespace

std::vector<std::string> parseUTF8(const std::string& text) {
  std::vector<std::string> chars;
  size_t at = 0;
  while (at < text.size()) {
    // The limit keeps a sequence announced longer than the remaining text inside the string.
    size_t n = std::min(utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
    chars.push_back(text.substr(at, n));
    at += n;
  }
  return chars;
}

std::string subUTF8(const std::string& text, int from, int to) {
  if (to < from) return "";
  std::vector<std::string> chars = parseUTF8(text);
  if (static_cast<long long>(chars.size()) < to) return text;
  std::string result;
  // A negative `from` starts at 0. For "abcd", 1 to 3 gives "bc", while a `to` of 5 has already
  // returned the whole text above.
  for (int i = std::max(from, 0); i < to; ++i) result += chars[static_cast<size_t>(i)];
  return result;
}

void StringToChar(const std::string& text, char* buffer, size_t size) {
  if (!buffer || size == 0) {
    engine::reportAssert("StringToChar", "StringToChar", __LINE__);
    return;
  }
  size_t n = text.size();
  // A text of exactly `size` bytes is already too long, since the terminator needs one: a buffer
  // of 8 keeps 7 bytes.
  if (n >= size) {
    engine::reportAssert("StringToChar", "StringToChar", __LINE__);
    n = size - 1;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

std::string FullPath(const std::string& name) { return engine::FileUtils::getInstance()->fullPathForFilename(name); }

void log(const char* format, ...) {
  char buffer[1022];  // 1,021 characters and the terminator
  va_list args;
  va_start(args, format);
  // vsnprintf cuts longer lines and still writes the terminator.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // The logger ends every line itself.
  engine::logLine(engine::LogLevel::Debug, "utility", buffer);
}

}  // namespace utility
