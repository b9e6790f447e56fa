/*
 * Runs a chain of single accepts: each completed one is admitted or refused, then the next is
 * started, unless a shortage puts the backoff timer in between. The open count and the per-address
 * counts rise in admit and fall in released, which the owner calls. Handlers test the guard before
 * they touch the object, and closed_ ends the chain.
 */
#include "server/net/Acceptor.h"

#include "engine/core/log.h"

namespace server {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// Accept errors that mean "no descriptor or memory now": retrying at once would spin.
bool isResourceShortage(const error_code& ec) {
  return ec == asio::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system ||
         ec == asio::error::no_buffer_space || ec == asio::error::no_memory;
}

}  // namespace

Acceptor::Acceptor(EventLoop& loop, const AdmissionLimits& limits)
    : loop_(loop), limits_(limits), acceptor_(loop.context()), backoff_(loop.context()) {}

Acceptor::~Acceptor() { close(); }

bool Acceptor::listen(const std::string& host, uint16_t port, Admit admit, Shed shed) {
  error_code ec;
  asio::ip::address_v4 address = asio::ip::make_address_v4(host, ec);
  if (ec) {
    engine::logError("net", "not an IPv4 address: %s", host.c_str());
    return false;
  }
  // Both callbacks must be in place before the first accept starts, as admit calls admit_ without
  // testing it.
  tcp::endpoint endpoint(address, port);
  acceptor_.open(endpoint.protocol(), ec);
  if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(512, ec);
  if (ec) {
    engine::logError("net", "cannot listen on %s:%u: %s", host.c_str(), unsigned(port), ec.message().c_str());
    error_code ignored;
    acceptor_.close(ignored);
    return false;
  }
  admit_ = std::move(admit);
  shed_ = std::move(shed);
  closed_ = false;
  acceptNext();
  return true;
}

void Acceptor::close() {
  // Set first, so that an accept or a backoff wait that has already completed doesn't restart the
  // chain.
  closed_ = true;
  error_code ignored;
  acceptor_.close(ignored);
  backoff_.cancel();
}

uint16_t Acceptor::port() const {
  error_code ec;
  tcp::endpoint endpoint = acceptor_.local_endpoint(ec);
  return ec ? 0 : endpoint.port();
}

void Acceptor::released(const std::string& peerIp) {
  if (open_ > 0) --open_;
  auto count = perAddress_.find(peerIp);
  // An address with no connections left is erased, so the map holds only peers that are connected
  // now.
  if (count != perAddress_.end() && --count->second <= 0) perAddress_.erase(count);
}

void Acceptor::acceptNext() {
  // Closing the socket doesn't drop the handler; it still runs later with an error, possibly after
  // the destructor, so the weak guard is tested before any member is read.
  std::weak_ptr<Guard> guard = guard_;
  acceptor_.async_accept([this, guard](const error_code& ec, Socket socket) {
    if (!guard.expired()) onAccept(ec, std::move(socket));
  });
}

void Acceptor::onAccept(const error_code& ec, Socket socket) {
  if (closed_ || ec == asio::error::operation_aborted) return;
  if (isResourceShortage(ec)) {
    // Logs the 1st, 101st, 201st failure and so on, so a long shortage doesn't flood the log.
    if (stats_.acceptFailures++ % 100 == 0)
      engine::logError("net", "accept failed: %s; pausing accepts for %d ms", ec.message().c_str(),
                       limits_.acceptBackoffMs);
    backoff_.expires_after(std::chrono::milliseconds(limits_.acceptBackoffMs));
    std::weak_ptr<Guard> guard = guard_;
    backoff_.async_wait([this, guard](const error_code& waitEc) {
      if (!guard.expired() && !waitEc && !closed_) acceptNext();
    });
    return;
  }
  if (!ec) admit(std::move(socket));
  // Tested again because the owner may have called close() from within its callback. Other accept
  // errors also end up here and are retried at once.
  if (!closed_) acceptNext();
}

void Acceptor::admit(Socket socket) {
  error_code ec;
  tcp::endpoint peer = socket.remote_endpoint(ec);
  if (ec) return;  // gone already
  std::string ip = peer.address().to_string();
  auto count = perAddress_.find(ip);
  const char* refusal = nullptr;
  // The quota comes before shedding, so a newcomer over its quota costs no other connection its
  // slot.
  if (count != perAddress_.end() && count->second >= limits_.maxPerAddress) {
    refusal = "too many connections from this address";
  } else {
    // A negative limit would turn into a huge size_t, hence the floor of 0.
    size_t cap = size_t(std::max(limits_.maxConnections, 0));
    size_t keepFree = size_t(std::max(limits_.shedMargin, 0));
    // With a cap of 1024 and a margin of 16, shedding starts at 1008 open connections. The owner
    // calls released() inside shed_, so open_ is read afresh below, and count may no longer be
    // valid.
    if (open_ + keepFree >= cap && shed_ && shed_()) ++stats_.shed;
    if (open_ >= cap) refusal = "connection limit reached";
  }
  if (refusal) {
    ++stats_.refused;
    engine::logDebug("net", "refused a connection from %s: %s", ip.c_str(), refusal);
    socket.close(ec);
    return;
  }
  socket.set_option(tcp::no_delay(true), ec);
  // Counted before the hand-over, so an owner that closes the connection inside admit_ finds the
  // counts to take back.
  ++open_;
  ++perAddress_[ip];
  ++stats_.accepted;
  admit_(std::move(socket), ip);
}

}  // namespace server
