// UTF-8 helpers of the UI widgets: splitting text into whole characters (a malformed
// byte counts as nothing and is dropped), counting and trimming by characters.
#pragma once

#include <string>
#include <vector>

namespace engine::ui {

// The well-formed characters of `text`, each as its own byte string.
std::vector<std::string> splitUtf8(const std::string& text);
size_t utf8Length(const std::string& text);
// Drops the last character (no-op on empty text).
void popBackUtf8(std::string& text);

}  // namespace engine::ui
