/*
 * Takes each accepted socket along one path: admission, a TLS handshake where TLS is on, one read
 * of a whole request, the handler, one write and a lingering close. The connection table holds the
 * live connections, while pending callbacks hold their connection strongly and the server weakly,
 * so a late completion finds either a live server or nothing to do. closeNow is the single exit:
 * it takes the connection out of the table and gives its place back to the acceptor. useTls has to
 * come before start, because a connection becomes plain or TLS when it is admitted.
 */
#include "server/http/HttpServer.h"

#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <map>
#include <optional>

#include "engine/core/log.h"
#include "server/net/Acceptor.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace ssl = asio::ssl;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// One connection: a plain stream, or a TLS stream over it when the services serve TLS.
struct Connection {
  Connection(tcp::socket socket, uint64_t connectionId, std::string ip, ssl::context* tlsContext)
      : id(connectionId), peerIp(std::move(ip)) {
    if (tlsContext) tls.emplace(std::move(socket), *tlsContext);
    else plain.emplace(std::move(socket));
  }

  // The TCP layer: deadlines and closing.
  beast::tcp_stream& transport() { return tls ? beast::get_lowest_layer(*tls) : *plain; }
  // Runs f with the stream requests are read from and answers written to.
  template <class F>
  void withStream(F&& f) {
    if (tls) f(*tls);
    else f(*plain);
  }

  // Exactly one of the two streams is engaged, chosen in the constructor and kept for the
  // connection's life. The accessors test tls and otherwise dereference plain unchecked.
  std::optional<beast::tcp_stream> plain;
  std::optional<TlsStream> tls;
  // The buffer, parser and response are members because asynchronous reads and writes refer to
  // them until they complete; locals would be gone by then.
  beast::flat_buffer buffer;
  std::optional<http::request_parser<http::string_body>> parser;
  http::response<http::string_body> response;
  uint64_t id;
  std::string peerIp;
  // Set once by closeNow. Callbacks that were already queued test it and leave the connection
  // alone.
  bool closed = false;
};

using ConnectionPtr = std::shared_ptr<Connection>;

const int kLingerMs = 500;  // how long a closing connection waits for the peer's end

// Changes ASCII letters only, whatever the locale: "Content-Type" becomes "content-type", the form
// in which handlers look headers up.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The web services' view of a parsed request; false when its target is not a path.
bool toRequest(const http::request<http::string_body>& in, HttpRequest& out) {
  out.method = std::string(in.method_string());
  if (!splitTarget(std::string(in.target()), out)) return false;
  // A header that is sent twice keeps its last value, since each assignment replaces the one
  // before.
  for (const auto& field : in) out.headers[lower(std::string(field.name_string()))] = std::string(field.value());
  out.body = in.body();
  return true;
}

// The answer to a request the parser refused.
HttpResponse refusal(const error_code& ec) {
  if (ec == http::error::body_limit) return HttpResponse::text(413, "too large");
  if (ec == http::error::header_limit) return HttpResponse::text(431, "header too large");
  // Also the answer for any other read error that onRead does not treat as a timeout or a departed
  // peer.
  return HttpResponse::text(400, "bad request");
}

}  // namespace

HttpLimits httpLimits(const ServerConfig& config) {
  HttpLimits limits;
  limits.maxConnections = config.httpAdmission.maxConnections;
  limits.maxPerAddress = config.httpAdmission.maxPerAddress;
  limits.shedMargin = config.httpAdmission.shedMargin;
  limits.acceptBackoffMs = config.httpAdmission.acceptBackoffMs;
  limits.requestDeadlineMs = config.httpAdmission.deadlineMs;
  // A header limit below 1024 is raised to it, so 200 becomes 1024. A negative body limit becomes
  // 0; cast directly, it would turn into a huge size_t.
  limits.headerLimit = size_t(std::max(config.httpHeaderLimit, 1024));
  limits.bodyLimit = size_t(std::max(config.httpBodyLimit, 0));
  return limits;
}

// Must live in a shared_ptr: the callbacks take weak_from_this() and lock it before they touch the
// server, which may have been destroyed in the meantime.
struct HttpServer::Impl : std::enable_shared_from_this<HttpServer::Impl> {
  Impl(EventLoop& l, Handler h, const HttpLimits& lim)
      : handler(std::move(h)),
        limits(lim),
        acceptor(l, AdmissionLimits{lim.maxConnections, lim.maxPerAddress, lim.shedMargin, lim.acceptBackoffMs}) {}

  Handler handler;
  HttpLimits limits;
  std::unique_ptr<ssl::context> tlsContext;  // set: every connection speaks TLS
  Acceptor acceptor;
  // Because the ids grow, begin() is the oldest connection, the one that shedOldest closes.
  std::map<uint64_t, ConnectionPtr> connections;  // ids grow with accept time
  uint64_t lastId = 0;
  uint64_t timedOut = 0;

  // A setting of zero or less becomes 1 ms, so a connection is never left without a deadline.
  std::chrono::milliseconds deadline() const { return std::chrono::milliseconds(std::max(limits.requestDeadlineMs, 1)); }

  // Enters the connection in the table and sets its limits before the first byte is read. With TLS
  // the request is read only after the handshake has succeeded.
  void admit(tcp::socket socket, const std::string& ip) {
    auto c = std::make_shared<Connection>(std::move(socket), ++lastId, ip, tlsContext.get());
    connections[c->id] = c;
    c->parser.emplace();
    c->parser->header_limit(std::uint32_t(limits.headerLimit));
    c->parser->body_limit(limits.bodyLimit);
    c->transport().expires_after(deadline());  // once: the handshake and later bytes do not move it
    if (!c->tls) return readRequest(c);
    std::weak_ptr<Impl> weak = weak_from_this();
    // Capturing c keeps the stream alive during the handshake, even if the connection is shed and
    // leaves the table meanwhile.
    c->tls->async_handshake(ssl::stream_base::server, [weak, c](const error_code& ec) {
      auto self = weak.lock();
      // Tested before the error: closing a connection cancels its handshake, and that cancellation
      // is neither counted as a timeout nor logged.
      if (!self || c->closed) return;
      if (ec) {
        if (ec == beast::error::timeout) ++self->timedOut;
        engine::logDebug("http", "TLS handshake with %s failed: %s", c->peerIp.c_str(), ec.message().c_str());
        return self->closeNow(c);
      }
      self->readRequest(c);
    });
  }

  // Completes once, with a whole request or an error. The inner lambda is generic because the
  // plain and TLS streams are different types.
  void readRequest(const ConnectionPtr& c) {
    std::weak_ptr<Impl> weak = weak_from_this();
    c->withStream([&](auto& stream) {
      http::async_read(stream, c->buffer, *c->parser, [weak, c](const error_code& ec, size_t) {
        if (auto self = weak.lock()) self->onRead(c, ec);
      });
    });
  }

  // Closes the oldest connection at whatever stage it is, even while its answer is being written.
  // False tells the acceptor that there was nothing to close.
  bool shedOldest() {
    if (connections.empty()) return false;
    closeNow(connections.begin()->second);
    return true;
  }

  // The order of the tests matters: a closed connection is ignored, a timeout or a departed peer
  // is closed without an answer, and only what remains counts as a refused request and is
  // answered.
  void onRead(const ConnectionPtr& c, const error_code& ec) {
    if (c->closed) return;
    if (ec == beast::error::timeout) {
      ++timedOut;
      engine::logDebug("http", "request from %s not finished in time", c->peerIp.c_str());
      closeNow(c);
      return;
    }
    // The peer has gone, so there is nobody to answer. stream_truncated is a TLS peer that ended
    // the connection without a close notice.
    if (ec == http::error::end_of_stream || ec == asio::error::eof || ec == asio::error::connection_reset ||
        ec == ssl::error::stream_truncated) {
      closeNow(c);
      return;
    }
    if (ec) {
      respond(c, refusal(ec));
      return;
    }
    HttpRequest request;
    if (!toRequest(c->parser->get(), request)) {
      respond(c, HttpResponse::text(400, "bad request"));
      return;
    }
    // The handler runs to its end inside this callback, so a slow one holds up the event loop's
    // other work.
    respond(c, handler(request));
  }

  void respond(const ConnectionPtr& c, const HttpResponse& answer) {
    // 11 is Beast's notation for HTTP/1.1. The message is stored in the connection because
    // async_write only refers to it.
    c->response = http::response<http::string_body>(http::status(unsigned(answer.status)), 11);
    c->response.set(http::field::content_type, answer.contentType);
    c->response.keep_alive(false);
    c->response.body() = answer.body;
    // Derives Content-Length from the body, so it has to follow the body's assignment.
    c->response.prepare_payload();
    // The answer gets a full deadline of its own; the request may have used up nearly all of the
    // first one.
    c->transport().expires_after(deadline());
    std::weak_ptr<Impl> weak = weak_from_this();
    c->withStream([&](auto& stream) {
      http::async_write(stream, c->response, [weak, c](const error_code& ec, size_t) {
        auto self = weak.lock();
        if (!self) return;
        if (ec) self->closeNow(c);
        else self->linger(c);
      });
    });
  }

  // After the answer: end our side and read what the peer still sends until it closes
  // (bounded by the lingering time), so that closing with unread bytes does not reset
  // the connection before the peer has read the answer. A TLS connection sends its
  // close notice first.
  void linger(const ConnectionPtr& c) {
    // The connection may have been shed between the end of the write and this call.
    if (c->closed) return;
    // One deadline covers both the close notice and the draining. drainInput does not renew it, so
    // a peer that keeps sending is cut off after 500 ms.
    c->transport().expires_after(std::chrono::milliseconds(kLingerMs));
    if (!c->tls) return endSending(c);
    std::weak_ptr<Impl> weak = weak_from_this();
    // The result is ignored: whether or not the peer answers the close notice, the TCP side is
    // ended next.
    c->tls->async_shutdown([weak, c](const error_code&) {
      auto self = weak.lock();
      if (self && !c->closed) self->endSending(c);
    });
  }

  void endSending(const ConnectionPtr& c) {
    error_code ignored;
    c->transport().socket().shutdown(tcp::socket::shutdown_send, ignored);
    drainInput(c);
  }

  void drainInput(const ConnectionPtr& c) {
    std::weak_ptr<Impl> weak = weak_from_this();
    // Drops what the parser left over. The bytes read below are never committed, so the buffer
    // does not grow with what the peer sends.
    c->buffer.consume(c->buffer.size());
    c->transport().async_read_some(c->buffer.prepare(4096), [weak, c](const error_code& ec, size_t) {
      auto self = weak.lock();
      if (!self || c->closed) return;
      // The peer's end, the lingering deadline and any other error all finish the connection here.
      if (ec) self->closeNow(c);
      else self->drainInput(c);
    });
  }

  // Does nothing on a second call, so a place is given back to the acceptor exactly once per
  // connection.
  void closeNow(ConnectionPtr c) {  // by value: c may be the table entry
    if (c->closed) return;
    c->closed = true;
    error_code ignored;
    c->transport().socket().shutdown(tcp::socket::shutdown_both, ignored);
    // Closing also cancels pending operations; their callbacks still run, and find closed set.
    c->transport().close();
    connections.erase(c->id);
    acceptor.released(c->peerIp);
  }

  // The acceptor is closed first so that no connection is admitted while the table empties. The
  // loop ends because each closeNow erases the entry it was given.
  void shutdown() {
    acceptor.close();
    while (!connections.empty()) closeNow(connections.begin()->second);
  }
};

HttpServer::HttpServer(EventLoop& loop, Handler handler, const HttpLimits& limits)
    : impl_(std::make_shared<Impl>(loop, std::move(handler), limits)) {}

// Closes the sockets while Impl still exists; callbacks that run afterwards fail to lock their
// weak pointer and return.
HttpServer::~HttpServer() { impl_->shutdown(); }

// The context is built aside and installed only when both files have loaded, so a failure leaves
// the previous setting in place.
bool HttpServer::useTls(const std::string& certificateFile, const std::string& keyFile, std::string& error) {
  auto context = std::make_unique<ssl::context>(ssl::context::tls_server);
  context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                       ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
  error_code ec;
  context->use_certificate_chain_file(certificateFile, ec);
  if (ec) {
    error = "certificate " + certificateFile + ": " + ec.message();
    return false;
  }
  // Loaded after the certificate, which lets OpenSSL reject a key that does not belong to it.
  context->use_private_key_file(keyFile, ssl::context::pem, ec);
  if (ec) {
    error = "key " + keyFile + ": " + ec.message();
    return false;
  }
  impl_->tlsContext = std::move(context);
  return true;
}

bool HttpServer::servesTls() const { return impl_->tlsContext != nullptr; }

bool HttpServer::start(const std::string& host, int port) {
  Impl& impl = *impl_;
  // Checked before the narrowing cast, which would turn 65536 into port 0.
  if (port < 0 || port > 65535) return false;
  if (!impl.acceptor.listen(
          host, uint16_t(port), [&impl](tcp::socket socket, const std::string& ip) { impl.admit(std::move(socket), ip); },
          [&impl] { return impl.shedOldest(); }))
    return false;
  // Logs the port really bound, which differs from the argument when that is 0.
  engine::logInfo("http", "HTTP services on %s:%d", host.c_str(), this->port());
  return true;
}

int HttpServer::port() const { return impl_->acceptor.port(); }

// Includes connections that have been answered and are still lingering.
size_t HttpServer::connectionCount() const { return impl_->connections.size(); }

// timedOut counts handshakes and requests that ran out of time, but not answers or lingering
// closes that did.
HttpServerStats HttpServer::stats() const {
  const AdmissionStats& a = impl_->acceptor.stats();
  return HttpServerStats{a.accepted, a.refused, a.shed, impl_->timedOut, a.acceptFailures};
}

}  // namespace server
