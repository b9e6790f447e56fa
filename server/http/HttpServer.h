// A small HTTP/1.1 server on the poll loop: one request per connection (answered with
// "Connection: close"), a handler per request, malformed requests answered 400 or 413,
// and connections idle for longer than the limit closed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "server/core/PollLoop.h"
#include "server/http/HttpMessage.h"

namespace server {

class HttpServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  HttpServer(PollLoop& loop, Handler handler);
  ~HttpServer();

  bool start(const std::string& host, int port);
  int port() const { return port_; }

 private:
  struct Connection {
    int fd = -1;
    std::string in;
    std::vector<uint8_t> out;
    size_t sent = 0;
    int64_t lastActivityMs = 0;
  };
  void accept();
  void onEvents(int fd, short revents);
  void respond(Connection& c, const HttpResponse& response);
  void drop(int fd);
  void closeIdle(int64_t nowMs);

  PollLoop& loop_;
  Handler handler_;
  int listenFd_ = -1;
  int port_ = 0;
  std::map<int, std::unique_ptr<Connection>> connections_;
};

}  // namespace server
