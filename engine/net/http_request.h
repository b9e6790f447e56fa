// An HTTP request and its answer, as the client hands them around.
//   HttpRequest: URL, method (GET or POST), request data (bytes, the POST body),
//     extra header lines, a tag, and the answer callback (client, answer).
//   HttpResponse: the request it answers (retained), success flag (the transfer
//     worked and the status is 2xx), HTTP status code (0 when none came), error text
//     and the body bytes.
// Both are reference counted; they are created, retained and released on the main
// thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
 public:
  enum class Type { GET, POST };
  using Callback = std::function<void(HttpClient*, HttpResponse*)>;

  static HttpRequest* create() { return autorelease(new HttpRequest()); }

  void setUrl(const std::string& url) { url_ = url; }
  const std::string& getUrl() const { return url_; }
  void setRequestType(Type type) { type_ = type; }
  Type getRequestType() const { return type_; }
  void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
  const std::vector<char>& getRequestData() const { return data_; }
  void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
  const std::vector<std::string>& getHeaders() const { return headers_; }
  void setTag(const std::string& tag) { tag_ = tag; }
  const std::string& getTag() const { return tag_; }
  void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
  const Callback& getResponseCallback() const { return callback_; }

 private:
  std::string url_;
  Type type_ = Type::GET;
  std::vector<char> data_;
  std::vector<std::string> headers_;
  std::string tag_;
  Callback callback_;
};

class HttpResponse : public Ref {
 public:
  explicit HttpResponse(HttpRequest* request) : request_(request) {}

  HttpRequest* getHttpRequest() const { return request_.get(); }
  bool isSucceed() const { return succeed_; }
  long getResponseCode() const { return code_; }
  const std::string& getErrorBuffer() const { return error_; }
  std::vector<char>* getResponseData() { return &body_; }
  const std::vector<char>& body() const { return body_; }

  void setSucceed(bool on) { succeed_ = on; }
  void setResponseCode(long code) { code_ = code; }
  void setErrorBuffer(const std::string& error) { error_ = error; }
  void setResponseData(std::vector<char> body) { body_ = std::move(body); }

 private:
  RefPtr<HttpRequest> request_;
  bool succeed_ = false;
  long code_ = 0;
  std::string error_;
  std::vector<char> body_;
};

}  // namespace engine
