// HTTP requests and responses as the web services see them (the HTTP server reads
// and writes them with Boost.Beast): the decoded path, the query of the target with
// percent-decoding, headers with lower-case names, the body; and a status, content
// type and body to answer with.
#pragma once

#include <cstdint>
#include <map>
#include <string>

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

  static HttpResponse json(const std::string& body) { return HttpResponse{200, "application/json; charset=utf-8", body}; }
  static HttpResponse text(int status, const std::string& body) { return HttpResponse{status, "text/plain; charset=utf-8", body}; }
  static HttpResponse html(const std::string& body) { return HttpResponse{200, "text/html; charset=utf-8", body}; }
};

// Splits a request target into the decoded path and its query; false when the
// target does not start with "/".
bool splitTarget(const std::string& target, HttpRequest& out);
std::string percentDecode(const std::string& text);
std::map<std::string, std::string> parseQuery(const std::string& query);
// A JSON string literal (quotes included) for UTF-8 text.
std::string jsonString(const std::string& text);

}  // namespace server
