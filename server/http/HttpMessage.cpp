/*
 * Turns received bytes into an HttpRequest and an HttpResponse back into bytes. parseHttpRequest()
 * is meant to be called again with the whole accumulated input each time more arrives: it keeps no
 * state and starts over from the first byte. It checks the head first, then takes the body by
 * Content-Length, using parseQuery() and percentDecode() for the target. The size limits are
 * tested before the body is waited for, so an oversized request is refused early.
 */
#include "server/http/HttpMessage.h"

#include <cstdlib>

namespace server {
namespace {

const size_t kMaxHead = 16 * 1024;
const size_t kMaxBody = 64 * 1024;

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    default: return "Error";
  }
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  // The carriage return counts as trailing space only. For a blank value the first search finds
  // nothing and the result is empty.
  size_t b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

std::string HttpRequest::param(const std::string& key) const {
  auto it = query.find(key);
  return it == query.end() ? std::string() : it->second;
}

std::vector<uint8_t> HttpResponse::bytes() const {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\nContent-Type: " + contentType +
                     "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  std::vector<uint8_t> out(head.begin(), head.end());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::string percentDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must be present and valid; otherwise the percent sign is copied as it stands. So
    // "a%20b" becomes "a b", while "50%" stays unchanged.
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
  // The last pair sets end to the size, which moves at past it and ends the loop; an empty query
  // makes one pass and adds nothing.
  while (at <= query.size()) {
    size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    std::string pair = query.substr(at, end - at);
    size_t eq = pair.find('=');
    if (!pair.empty()) {
      // Decoding comes after the split, so an encoded %26 or %3D stays inside its key or value. Of
      // duplicate keys the first wins, and a key without an equals sign maps to an empty text.
      std::string key = percentDecode(pair.substr(0, eq));
      if (out.find(key) == out.end()) out[key] = eq == std::string::npos ? std::string() : percentDecode(pair.substr(eq + 1));
    }
    at = end + 1;
  }
  return out;
}

ParseResult parseHttpRequest(const std::string& data, HttpRequest& out, size_t& consumed) {
  size_t headEnd = data.find("\r\n\r\n");
  // Without the blank line that ends the head, the input may grow only up to the limit before it
  // is refused.
  if (headEnd == std::string::npos) return data.size() > kMaxHead ? ParseResult::TooLarge : ParseResult::Incomplete;
  if (headEnd > kMaxHead) return ParseResult::TooLarge;
  size_t lineEnd = data.find("\r\n");
  std::string line = data.substr(0, lineEnd);
  size_t s1 = line.find(' ');
  size_t s2 = s1 == std::string::npos ? std::string::npos : line.find(' ', s1 + 1);
  if (s2 == std::string::npos || line.compare(s2 + 1, 5, "HTTP/") != 0) return ParseResult::Bad;
  // Clears what an earlier parse left in out. On Bad, TooLarge or Incomplete it may be partly
  // filled, so callers should use it only after Done.
  out = HttpRequest();
  out.method = line.substr(0, s1);
  std::string target = line.substr(s1 + 1, s2 - s1 - 1);
  if (target.empty() || target[0] != '/') return ParseResult::Bad;
  size_t q = target.find('?');
  // The target is cut at the question mark before decoding, so an encoded %3F remains part of the
  // path.
  out.path = percentDecode(target.substr(0, q));
  if (q != std::string::npos) out.query = parseQuery(target.substr(q + 1));
  size_t at = lineEnd + 2;
  while (at < headEnd) {
    // This search always succeeds: the line break at headEnd closes the last header.
    size_t end = data.find("\r\n", at);
    std::string header = data.substr(at, end - at);
    size_t colon = header.find(':');
    if (colon == std::string::npos || colon == 0) return ParseResult::Bad;
    // A repeated header overwrites the earlier value, the reverse of the rule for query keys.
    out.headers[lower(header.substr(0, colon))] = trim(header.substr(colon + 1));
    at = end + 2;
  }
  // Content-Length is the only way the body's extent is found here, so any transfer coding is
  // refused.
  if (out.headers.count("transfer-encoding")) return ParseResult::Bad;
  size_t length = 0;
  auto cl = out.headers.find("content-length");
  if (cl != out.headers.end()) {
    const std::string& v = cl->second;
    // At most nine digits means at most 999999999, which fits an unsigned long, so strtoul()
    // cannot overflow before the limit is checked.
    if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos) return ParseResult::Bad;
    length = std::strtoul(v.c_str(), nullptr, 10);
    if (length > kMaxBody) return ParseResult::TooLarge;
  }
  size_t bodyStart = headEnd + 4;
  if (data.size() < bodyStart + length) return ParseResult::Incomplete;
  out.body = data.substr(bodyStart, length);
  consumed = bodyStart + length;
  return ParseResult::Done;
}

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  // Unsigned, because a signed char would make UTF-8 bytes from 0x80 up negative and send them
  // into the control-character branch.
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
