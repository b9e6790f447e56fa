// HTTP/1.1 requests and responses as the servers see them: parsing of one request
// (request line, headers, a Content-Length body; no chunked bodies), the query of its
// target with percent-decoding, and the bytes of a response. Limits: 16 KiB of head,
// 64 KiB of body; more is a malformed request (400 / 413).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace server {

struct HttpRequest {
  std::string method;
  std::string path;  // decoded, without the query
  std::map<std::string, std::string> query;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;

  std::string param(const std::string& key) const;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json; charset=utf-8";
  std::string body;

  std::vector<uint8_t> bytes() const;
  static HttpResponse json(const std::string& body) { return HttpResponse{200, "application/json; charset=utf-8", body}; }
  static HttpResponse text(int status, const std::string& body) { return HttpResponse{status, "text/plain; charset=utf-8", body}; }
};

enum class ParseResult { Incomplete, Done, Bad, TooLarge };

// Parses a whole request from the bytes received so far.
ParseResult parseHttpRequest(const std::string& data, HttpRequest& out, size_t& consumed);

std::string percentDecode(const std::string& text);
std::map<std::string, std::string> parseQuery(const std::string& query);
// A JSON string literal (quotes included) for UTF-8 text.
std::string jsonString(const std::string& text);

}  // namespace server
