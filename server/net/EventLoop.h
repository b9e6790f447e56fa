// The servers' one event loop: a Boost.Asio io_context on one thread, shared by every
// server of the process (login, game servers, HTTP), and steady timers on it.
// Timers: after() fires once, every() repeats; both return an id that cancel() takes
// (a cancelled or fired one-shot id is ignored). Callbacks run on the loop's thread,
// may start or cancel timers (their own included) and must not throw.
// stop() may be called from another thread; from a signal handler use
// stopOnSignals(), which waits for the signals on the loop itself.
// Dependencies: Boost.Asio (header-only), kept out of this header.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace boost {
namespace asio {
class io_context;
}  // namespace asio
}  // namespace boost

namespace server {

using TimerId = uint64_t;

class EventLoop {
 public:
  using Callback = std::function<void()>;

  EventLoop();
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  boost::asio::io_context& context();

  TimerId after(std::chrono::milliseconds delay, Callback callback);
  TimerId every(std::chrono::milliseconds period, Callback callback);
  void cancel(TimerId id);
  // Runs the callback on the loop's thread soon; callable from any thread (work done
  // elsewhere hands its result back this way).
  void post(Callback callback);

  // Runs until stop(); a stopped loop stays stopped (run() returns at once).
  void run();
  // Runs handlers for at most this long (tests: bounded turns of the loop).
  void runFor(std::chrono::milliseconds duration);
  // Runs the handlers that are ready now, without waiting.
  size_t poll();
  void stop();
  bool stopped() const;
  // SIGINT and SIGTERM stop the loop (the program's clean shutdown).
  void stopOnSignals();

  // The loop's steady clock in milliseconds (deadlines and quotas use it).
  static int64_t nowMs();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace server
