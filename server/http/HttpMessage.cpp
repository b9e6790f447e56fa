/*
 * Turns a request target into a decoded path and a query map, and quotes text for JSON.
 * splitTarget() cuts at the first '?', parseQuery() cuts the rest at '&' and '=', and
 * percentDecode() runs only on the pieces, so an encoded %26 stays inside its value.
 */
#include "server/http/HttpMessage.h"

#include <cstdlib>

namespace server {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string HttpRequest::param(const std::string& key) const {
  auto it = query.find(key);
  // A missing key and a key with an empty value look the same to the caller.
  return it == query.end() ? std::string() : it->second;
}

std::string percentDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // %41 becomes 4 * 16 + 1 = 65, the letter A. A '%' without two hex digits behind it, as in
    // "100%", is kept as it stands.
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out.push_back(char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else if (text[i] == '+') {
      out.push_back(' ');
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::map<std::string, std::string> parseQuery(const std::string& query) {
  std::map<std::string, std::string> out;
  size_t at = 0;
  while (at <= query.size()) {
    size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    std::string pair = query.substr(at, end - at);
    size_t eq = pair.find('=');
    if (!pair.empty()) {
      std::string key = percentDecode(pair.substr(0, eq));
      // The first of repeated keys wins: a=1&a=2 leaves a at 1.
      if (out.find(key) == out.end()) out[key] = eq == std::string::npos ? std::string() : percentDecode(pair.substr(eq + 1));
    }
    at = end + 1;
  }
  return out;
}

bool splitTarget(const std::string& target, HttpRequest& out) {
  if (target.empty() || target[0] != '/') return false;
  size_t q = target.find('?');
  out.path = percentDecode(target.substr(0, q));
  out.query.clear();
  if (q != std::string::npos) out.query = parseQuery(target.substr(q + 1));
  return true;
}

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  // Read as unsigned, UTF-8 bytes from 0x80 up pass through unchanged; as negative chars they
  // would fall into the control-character branch.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(char(c));
    } else if (c < 0x20) {
      const char* hex = "0123456789abcdef";
      out += "\\u00";
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    } else {
      out.push_back(char(c));
    }
  }
  return out + "\"";
}

}  // namespace server
