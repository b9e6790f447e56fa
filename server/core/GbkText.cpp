#include "server/core/GbkText.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace server {
namespace {

// One converter per direction and thread, opened at its first use (opening one costs
// more than converting a name) and reset to its initial state before each text.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return cd_;
  }

 private:
  iconv_t cd_;
};

Converter& converter(bool toGbk) {
  thread_local Converter utf8ToGbk("GBK", "UTF-8");
  thread_local Converter gbkToUtf8("UTF-8", "GBK");
  return toGbk ? utf8ToGbk : gbkToUtf8;
}

std::string convert(const char* to, const char* from, const std::string& in, size_t badWidth) {
  Converter& open = converter(to[0] == 'G');
  if (!open.ok()) return in;
  iconv_t cd = open.get();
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
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // An invalid or unconvertible character: skip one input unit, write '?'.
      out.push_back('?');
      size_t skip = left < badWidth ? left : badWidth;
      if (from[0] == 'U') {  // UTF-8 input: skip the whole sequence
        skip = 1;
        while (skip < left && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80) ++skip;
      }
      src += skip;
      left -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

}  // namespace

std::string utf8ToGbk(const std::string& utf8) { return convert("GBK", "UTF-8", utf8, 1); }
std::string gbkToUtf8(const std::string& gbk) { return convert("UTF-8", "GBK", gbk, 1); }

}  // namespace server
