/*
 * Wraps an io_context and keeps its timers in a map by id. The map entry owns the timer, while the
 * pending wait holds only a weak reference, so erasing the entry is what cancels it. The map has
 * no lock: other threads should reach the timers through post().
 */
#include "server/net/EventLoop.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <csignal>
#include <unordered_map>

namespace server {

struct EventLoop::Impl {
  struct Timer {
    explicit Timer(boost::asio::io_context& io) : timer(io) {}
    boost::asio::steady_timer timer;
    std::chrono::milliseconds period{0};  // 0: one-shot
    Callback callback;
  };

  boost::asio::io_context io;
  // Keeps run() serving while nothing is pending (a server between connections).
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{io.get_executor()};
  std::unordered_map<TimerId, std::shared_ptr<Timer>> timers;
  std::unique_ptr<boost::asio::signal_set> signals;
  // Counted up before use, so ids start at 1 and 0 never names a timer.
  TimerId nextId = 0;

  TimerId start(std::chrono::milliseconds delay, std::chrono::milliseconds period, Callback callback) {
    TimerId id = ++nextId;
    auto timer = std::make_shared<Timer>(io);
    timer->period = period;
    timer->callback = std::move(callback);
    timers[id] = timer;
    arm(id, timer, delay);
    return id;
  }

  void arm(TimerId id, const std::shared_ptr<Timer>& timer, std::chrono::milliseconds delay) {
    // A repeating timer counts its period from the moment its handler runs, not from the last
    // deadline, so delays add up instead of causing a burst of catch-up calls.
    timer->timer.expires_after(delay);
    std::weak_ptr<Timer> weak = timer;
    timer->timer.async_wait([this, id, weak](const boost::system::error_code& ec) {
      std::shared_ptr<Timer> t = weak.lock();
      if (ec || !t) return;
      auto it = timers.find(id);
      if (it == timers.end() || it->second != t) return;  // cancelled meanwhile
      // Re-arming or erasing comes before the callback, so a repeating timer can cancel itself
      // there, and a one-shot id is already unknown by then.
      if (t->period.count() > 0) arm(id, t, t->period);
      else timers.erase(it);
      Callback callback = t->callback;  // the callback may cancel its own timer
      callback();
    });
  }
};

EventLoop::EventLoop() : impl_(std::make_unique<Impl>()) {}

EventLoop::~EventLoop() {
  // Pending timers are dropped without running their callbacks, while the io_context they refer to
  // still exists.
  impl_->timers.clear();
  impl_->signals.reset();
}

boost::asio::io_context& EventLoop::context() { return impl_->io; }

TimerId EventLoop::after(std::chrono::milliseconds delay, Callback callback) {
  return impl_->start(delay, std::chrono::milliseconds(0), std::move(callback));
}

TimerId EventLoop::every(std::chrono::milliseconds period, Callback callback) {
  // A period of 0 marks a one-shot timer in arm, so shorter periods are raised to 1 ms.
  if (period.count() < 1) period = std::chrono::milliseconds(1);
  return impl_->start(period, period, std::move(callback));
}

void EventLoop::cancel(TimerId id) {
  auto it = impl_->timers.find(id);
  if (it == impl_->timers.end()) return;
  // This can't recall a wait that has already expired and is queued; the erase below makes its
  // handler return early.
  it->second->timer.cancel();
  impl_->timers.erase(it);
}

void EventLoop::post(Callback callback) { boost::asio::post(impl_->io, std::move(callback)); }

void EventLoop::run() {
  impl_->io.run();
}

void EventLoop::runFor(std::chrono::milliseconds duration) {
  // The work guard keeps an idle loop waiting, so this takes the full duration unless the loop is
  // stopped.
  impl_->io.run_for(duration);
}

size_t EventLoop::poll() {
  return impl_->io.poll();
}

void EventLoop::stop() { impl_->io.stop(); }

bool EventLoop::stopped() const { return impl_->io.stopped(); }

void EventLoop::stopOnSignals() {
  impl_->signals = std::make_unique<boost::asio::signal_set>(impl_->io, SIGINT, SIGTERM);
  impl_->signals->async_wait([this](const boost::system::error_code& ec, int) {
    // Replacing or destroying the signal set ends its wait with an error, which must not count as
    // a signal.
    if (!ec) stop();
  });
}

int64_t EventLoop::nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace server
