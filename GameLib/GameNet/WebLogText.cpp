/*
 * Copies text for the log with secret values replaced, in two passes: maskQuery treats it as a
 * query string, then maskJson scans that result for quoted names and values. Both copy stretch by
 * stretch, moving i past what has been written, and append the untouched tail at the end.
 */
#include "GameLib/GameNet/WebLogText.h"

#include <algorithm>
#include <cctype>

namespace {

// Takes a copy to lower-case. The words match anywhere in the name, so "Access_Token" and
// "keyboard" both count as secret, while "code" must be the whole name.
bool isSecretName(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"secret", "token", "password", "key"})
    if (name.find(word) != std::string::npos) return true;
  // An OAuth authorisation code buys tokens until it is used; "errcode" stays readable.
  return name == "code";
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// name=value pairs of a query: the value runs to '&', '#' or the end.
std::string maskQuery(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t eq = text.find('=', i);
    if (eq == std::string::npos) break;
    size_t nameStart = eq;
    while (nameStart > i && isNameChar(text[nameStart - 1])) --nameStart;
    size_t valueEnd = text.find_first_of("&#", eq + 1);
    if (valueEnd == std::string::npos) valueEnd = text.size();
    out.append(text, i, eq + 1 - i);
    if (isSecretName(text.substr(nameStart, eq - nameStart)) && valueEnd > eq + 1) {
      out += "***";
    } else {
      out.append(text, eq + 1, valueEnd - eq - 1);
    }
    // The separator is left for the next round to copy: "a=1&token=xyz" becomes "a=1&token=***".
    i = valueEnd;
  }
  out.append(text, std::min(i, text.size()), std::string::npos);
  return out;
}

// "name": "value" members of JSON text (string values only).
std::string maskJson(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t q1 = text.find('"', i);
    if (q1 == std::string::npos) break;
    size_t q2 = text.find('"', q1 + 1);
    if (q2 == std::string::npos) break;
    out.append(text, i, q2 + 1 - i);
    i = q2 + 1;
    size_t colon = i;
    while (colon < text.size() && std::isspace(static_cast<unsigned char>(text[colon]))) ++colon;
    // A string without a colon after it is not a name; it is already copied, so the scan resumes
    // behind it.
    if (colon >= text.size() || text[colon] != ':') continue;
    size_t v1 = colon + 1;
    while (v1 < text.size() && std::isspace(static_cast<unsigned char>(text[v1]))) ++v1;
    if (v1 >= text.size() || text[v1] != '"') continue;
    // A backslash skips two characters so that an escaped quote does not end the value; that may
    // carry v2 past the end, which the test after the loop catches.
    size_t v2 = v1 + 1;
    while (v2 < text.size() && text[v2] != '"') v2 += (text[v2] == '\\') ? 2 : 1;
    if (v2 >= text.size()) break;
    out.append(text, i, v1 + 1 - i);
    if (isSecretName(text.substr(q1 + 1, q2 - q1 - 1))) {
      out += "***";
    } else {
      out.append(text, v1 + 1, v2 - v1 - 1);
    }
    out += '"';
    i = v2 + 1;
  }
  out.append(text, std::min(i, text.size()), std::string::npos);
  return out;
}

}  // namespace

std::string webLogText(const std::string& text) { return maskJson(maskQuery(text)); }
