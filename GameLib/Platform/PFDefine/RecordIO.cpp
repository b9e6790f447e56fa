/*
 * Cuts texts into fixed wire fields and takes texts back out of received bytes. Writing goes
 * through textCut, which advances by whole characters; reading searches for the terminator only
 * within the given size, so unterminated bytes still give a bounded text.
 */
#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace wire {

namespace {

// Bytes of the character that starts at text[at] (never past `length`).
size_t characterWidth(const char* text, size_t at, size_t length, TextEncoding encoding) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  size_t width = 1;
  if (encoding == TextEncoding::Gbk) {
    width = (lead >= 0x81 && lead <= 0xFE) ? 2 : 1;
  } else if (lead >= 0xC0) {
    width = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // A lead byte followed by too few continuation bytes is taken alone.
    for (size_t i = 1; i < width; ++i) {
      if (at + i >= length || (static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    }
  }
  // Matters for a GBK lead in the last byte; the UTF-8 loop has already checked its length.
  return at + width <= length ? width : 1;
}

}  // namespace

size_t textCut(const char* text, size_t length, size_t room, TextEncoding encoding) {
  if (!text) return 0;
  size_t at = 0;
  while (at < length) {
    const size_t width = characterWidth(text, at, length, encoding);
    // With room 3, "a" followed by a three-byte character stops at 1, since 1 + 3 > 3.
    if (at + width > room) break;
    at += width;
  }
  return at;
}

size_t copyTextField(char* field, size_t size, const char* text, size_t length, TextEncoding encoding) {
  if (!field || size == 0) return 0;
  std::memset(field, 0, size);
  if (!text) return 0;
  const void* end = std::memchr(text, 0, length);
  if (end) length = static_cast<size_t>(static_cast<const char*>(end) - text);
  // The byte held back stays zero from the memset and terminates the text; size 0, which would
  // wrap here, has already returned.
  const size_t n = textCut(text, length, size - 1, encoding);
  if (n) std::memcpy(field, text, n);
  return n;
}

std::string fieldText(const char* field, size_t size) {
  if (!field) return std::string();
  const void* end = std::memchr(field, 0, size);
  return std::string(field, end ? static_cast<size_t>(static_cast<const char*>(end) - field) : size);
}

std::string textFrom(const void* data, long long size, size_t offset, bool* terminated) {
  if (terminated) *terminated = false;
  // Rejecting size == offset too leaves room at least 1 below, and the sign test must precede the
  // unsigned cast.
  if (!data || size < 0 || static_cast<unsigned long long>(size) <= offset) return std::string();
  const char* begin = static_cast<const char*>(data) + offset;
  const size_t room = static_cast<size_t>(size) - offset;
  const void* end = std::memchr(begin, 0, room);
  if (end && terminated) *terminated = true;
  return std::string(begin, end ? static_cast<size_t>(static_cast<const char*>(end) - begin) : room);
}

}  // namespace wire
