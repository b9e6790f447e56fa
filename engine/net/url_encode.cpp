/*
 * Works byte by byte, so one UTF-8 character can give several escapes: é, the bytes C3 A9, becomes
 * %C3%A9.
 */
#include "engine/net/url_encode.h"

namespace engine {

std::string urlEncode(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so bytes above 127 cannot turn into negative indexes into kHex.
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace engine
