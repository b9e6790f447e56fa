#include "engine/ui/utf8_text.h"

namespace engine::ui {
namespace {

// Length of the character starting with `lead`, 0 for a byte that cannot start one.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::vector<std::string> splitUtf8(const std::string& text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
    bool ok = n > 0 && i + n <= text.size();
    for (size_t k = 1; ok && k < n; ++k) ok = isContinuation(static_cast<unsigned char>(text[i + k]));
    if (!ok) {
      ++i;  // malformed: skip one byte and resynchronise
      continue;
    }
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

size_t utf8Length(const std::string& text) { return splitUtf8(text).size(); }

void popBackUtf8(std::string& text) {
  if (text.empty()) return;
  size_t end = text.size() - 1;
  while (end > 0 && isContinuation(static_cast<unsigned char>(text[end]))) --end;
  text.erase(end);
}

}  // namespace engine::ui
