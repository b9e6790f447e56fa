// Text conversion between the UTF-8 the server keeps and the GBK its wire texts use
// (iconv). A character that cannot be converted becomes '?', so a conversion never
// fails and never grows without bound. Also the copy of a text into a fixed,
// zero-terminated field, cut on a character boundary so the terminator fits.
#pragma once

#include <cstddef>
#include <string>

namespace server {

std::string utf8ToGbk(const std::string& utf8);
std::string gbkToUtf8(const std::string& gbk);

// Copies text into a field of size bytes, zero-filled, always terminated; a cut does
// not split a multi-byte GBK character.
void copyGbkField(char* field, size_t size, const std::string& gbk);
// Copies raw text the same way, cut at a byte (for texts sent as held).
void copyField(char* field, size_t size, const std::string& text);
// The text of a fixed field up to its terminator or its end.
std::string fieldText(const char* field, size_t size);

}  // namespace server
