/*
 * Converts text between UTF-8 and GBK through iconv, and moves it in and out of fixed-size char
 * fields. The copy functions zero the whole field and keep its last byte for the terminator.
 */
#include "server/core/GbkText.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace server {
namespace {

// Returns the input unchanged if iconv has no such converter.
std::string convert(const char* to, const char* from, const std::string& in, size_t badWidth) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return in;
  std::string out;
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char buffer[256];
  while (left > 0) {
    char* dst = buffer;
    size_t room = sizeof(buffer);
    size_t rc = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, dst - buffer);
    // E2BIG only means that buffer is full; src and left have moved on, so the next round
    // continues from there.
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // An invalid or unconvertible character: skip one input unit, write '?'.
      out.push_back('?');
      size_t skip = left < badWidth ? left : badWidth;
      // A four-byte emoji, which GBK lacks, thus becomes one '?' and not four.
      if (from[0] == 'U') {  // UTF-8 input: skip the whole sequence
        skip = 1;
        while (skip < left && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80) ++skip;
      }
      src += skip;
      left -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string utf8ToGbk(const std::string& utf8) { return convert("GBK", "UTF-8", utf8, 1); }
std::string gbkToUtf8(const std::string& gbk) { return convert("UTF-8", "GBK", gbk, 1); }

// Cuts between characters: three two-byte characters in a field of 6 leave room for 5 bytes, so
// two of them (4 bytes) are copied.
void copyGbkField(char* field, size_t size, const std::string& gbk) {
  std::memset(field, 0, size);
  if (size == 0) return;
  size_t n = 0;
  while (n < gbk.size()) {
    size_t width = (static_cast<unsigned char>(gbk[n]) >= 0x81 && n + 1 < gbk.size()) ? 2 : 1;
    if (n + width > size - 1) break;
    n += width;
  }
  std::memcpy(field, gbk.data(), n);
}

// Cuts at a byte count, even inside a two-byte character.
void copyField(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  if (size == 0) return;
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(field, text.data(), n);
}

// Stops at size when the field has no terminator.
std::string fieldText(const char* field, size_t size) {
  size_t n = 0;
  while (n < size && field[n] != '\0') ++n;
  return std::string(field, n);
}

}  // namespace server
