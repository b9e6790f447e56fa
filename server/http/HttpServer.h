// The HTTP services' server on the shared event loop, with Boost.Beast's parser: one
// request per connection, answered with "Connection: close". Requests are held to
// header and body limits (431 / 413); a malformed one, a conflicting Content-Length or
// a bare line feed is answered 400. Each connection must deliver its whole request
// within the request deadline, counted from accept: slow or trickled bytes do not
// extend it. Admission (cap, per-address quota, shedding the oldest connection near
// the cap, accept back-off) is the shared Acceptor's.
// With a certificate and key (useTls) every connection speaks TLS (OpenSSL, TLS 1.2 or
// later): the handshake counts against the same request deadline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/core/ServerConfig.h"
#include "server/http/HttpMessage.h"
#include "server/net/EventLoop.h"

namespace server {

struct HttpLimits {
  int maxConnections = 256;
  int maxPerAddress = 32;
  int shedMargin = 16;
  int acceptBackoffMs = 100;
  int requestDeadlineMs = 10000;
  size_t headerLimit = 16 * 1024;
  size_t bodyLimit = 64 * 1024;
};

HttpLimits httpLimits(const ServerConfig& config);

struct HttpServerStats {
  uint64_t accepted = 0;
  uint64_t refused = 0;
  uint64_t shed = 0;
  uint64_t timedOut = 0;  // closed by the request deadline
  uint64_t acceptFailures = 0;
};

class HttpServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  HttpServer(EventLoop& loop, Handler handler, const HttpLimits& limits = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Serves TLS with the PEM certificate chain and key; false with the reason when a
  // file cannot be used. Call before start().
  bool useTls(const std::string& certificateFile, const std::string& keyFile, std::string& error);
  bool servesTls() const;
  bool start(const std::string& host, int port);
  int port() const;
  size_t connectionCount() const;
  HttpServerStats stats() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;  // shared: pending handlers hold it weakly
};

}  // namespace server
