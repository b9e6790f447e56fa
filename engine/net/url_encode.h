// Percent-encoding of one query value: everything but the unreserved characters
// (letters, digits, "-", "_", ".", "~") becomes %XX, so a text from outside cannot add
// query parameters of its own.
#pragma once

#include <string>

namespace engine {

std::string urlEncode(const std::string& text);

}  // namespace engine
