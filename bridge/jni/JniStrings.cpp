/*
 * Converts text between UTF-8 and UTF-16 and wraps both directions for Java strings. Each
 * direction goes through whole code points: decodeUtf8() feeds the UTF-16 writer, and surrogate
 * pairs are joined before appendUtf8(). Bad input is replaced piece by piece, so the text around
 * it survives.
 */
#include "bridge/jni/JniStrings.h"

namespace bridge {
namespace {

const char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` (advancing it); malformed bytes give U+FFFD.
char32_t decodeUtf8(const std::string& s, size_t& i) {
  unsigned char lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  // Counts the continuation bytes. 0x80 to 0xC1 cannot start a valid sequence (0xC0 and 0xC1 would
  // only give overlong forms), and leads above 0xF4 would pass U+10FFFF.
  int extra = lead > 0xF4 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (extra < 0) return kReplacement;
  // The mask keeps the lead's payload bits. For E4 B8 AD, extra is 2 and the mask 0x0F, leaving 4;
  // the loop then makes 0x138 and 0x4E2D.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it starts the next character: E4 41 gives U+FFFD and
    // then "A".
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = decodeUtf8(utf8, i);
    if (cp >= 0x10000) {
      // U+1F600 becomes 0xF600 here; its top ten bits, 0x3D, give D83D and its low ten, 0x200,
      // give DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string utf16ToUtf8(const std::u16string& utf16) {
  std::string out;
  // Three bytes per unit is the worst case; a surrogate pair needs four bytes for its two units.
  out.reserve(utf16.size() * 3);
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t unit = utf16[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(out, kReplacement);  // a lone surrogate
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
  std::u16string units = utf8ToUtf16(utf8);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string javaStringToUtf8(JNIEnv* env, jstring text) {
  if (!text) return std::string();
  jsize length = env->GetStringLength(text);
  // These characters need not end in a NUL, which is why the length is fetched separately.
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) return std::string();
  std::u16string units(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
  env->ReleaseStringChars(text, chars);
  return utf16ToUtf8(units);
}

}  // namespace bridge
