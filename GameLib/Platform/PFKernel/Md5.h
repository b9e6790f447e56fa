// MD5 (RFC 1321) of a byte string, as lowercase hexadecimal text. Used by DF only.
#pragma once

#include <cstddef>
#include <string>

std::string md5Hex(const void* data, size_t size);
