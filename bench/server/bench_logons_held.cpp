// Logons of the login server on loopback while 1000 hostile connections are held (half
// a packet header each, from 100 addresses, never logging on, put back as the server
// closes them): 50 concurrent clients, each connecting, logging on an existing account
// and reading the reply, the server list and the finish. Reports logons per second and
// the 99th-percentile latency beside the unloaded rate of the same run (one client, one
// logon after another), so the ratio reads off one line. Logons are bound by the
// password check (bench_server gives its cost).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameLib/Platform/PFDefine/msg/CMD_LogonServer.h"
#include "server/store/PasswordHash.h"
#include "tests/server/RunningServer.h"

using namespace servertest;

namespace {

const int kClients = 50;

RunningServer& benchServer() {
  static RunningServer* server = [] {
    auto* s = new RunningServer();
    s->start(testConfig());
    for (int i = 0; i < kClients; ++i) {
      TestClient c(testCipher());
      LoggedOn user;
      c.connect(s->loginPort());
      logonOrRegister(c, "WeiXinbench" + std::to_string(i), "pw", "b", user);
    }
    return s;
  }();
  return *server;
}

// Logons per second of one client alone, one after another.
double unloadedLogonRate(RunningServer& server, int logons) {
  auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < logons; ++n) {
    TestClient client(testCipher());
    LoggedOn user;
    if (!client.connect(server.loginPort()) || !logonOrRegister(client, "WeiXinbench0", "pw", "", user)) return 0;
  }
  return logons / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct LogonRun {
  std::vector<double> latencies;
  long long logons = 0;
  double seconds = 0;
  int failures = 0;
};

// kClients clients at once, each logging on perClient times; adds to the run.
void concurrentLogons(RunningServer& server, int perClient, LogonRun& run) {
  std::vector<double>& latencies = run.latencies;
  std::mutex mutex;
  {
    std::atomic<int> failures{0};
    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
      threads.emplace_back([&, i] {
        std::vector<double> mine;
        for (int n = 0; n < perClient; ++n) {
          auto t0 = std::chrono::steady_clock::now();
          TestClient client(testCipher());
          LoggedOn user;
          if (!client.connect(server.loginPort()) ||
              !logonOrRegister(client, "WeiXinbench" + std::to_string(i), "pw", "", user))
            ++failures;
          mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::lock_guard<std::mutex> lock(mutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
      });
    }
    for (std::thread& t : threads) t.join();
    run.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.logons += kClients * perClient - failures.load();
    run.failures += failures.load();
  }
}

void report(benchmark::State& state, LogonRun& run, double unloaded) {
  std::sort(run.latencies.begin(), run.latencies.end());
  const std::vector<double>& l = run.latencies;
  double p99 = l.empty() ? 0 : l[std::min(l.size() - 1, size_t(l.size() * 0.99))];
  const double rate = run.seconds > 0 ? double(run.logons) / run.seconds : 0;
  state.counters["logons_per_s"] = rate;
  state.counters["unloaded_per_s"] = unloaded;
  state.counters["of_unloaded"] = unloaded > 0 ? rate / unloaded : 0;
  state.counters["p99_ms"] = p99;
  if (run.failures) state.SkipWithError("a logon failed");
}

// Connections that never log on: each sends half a packet header and waits, 10 from
// each of 100 loopback addresses. A thread of their own puts back every one the server
// closes (shed at the cap or cut at the logon deadline), as an attacker would, so 1000
// are held for the whole run.
class Holders {
 public:
  Holders(int port, int count) : port_(port), held_(size_t(count)) {
    for (size_t i = 0; i < held_.size(); ++i) reopen(i);
    thread_ = std::thread([this] {
      while (!stop_) {
        for (size_t i = 0; i < held_.size() && !stop_; ++i)
          if (!held_[i] || held_[i]->waitClosed(0)) reopen(i), ++reopened_;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  ~Holders() {
    stop_ = true;
    thread_.join();
  }
  int reopened() const { return reopened_; }

 private:
  void reopen(size_t i) {
    static const uint8_t halfHeader[3] = {2, 0, 64};
    auto c = std::make_unique<TestClient>(testCipher());
    const std::string from = "127.0.1." + std::to_string(1 + i / 10);
    if (c->connect(port_, from.c_str()) && c->sendRaw(halfHeader, sizeof halfHeader)) held_[i] = std::move(c);
    else held_[i].reset();
  }

  int port_;
  std::vector<std::unique_ptr<TestClient>> held_;
  std::atomic<bool> stop_{false};
  std::atomic<int> reopened_{0};
  std::thread thread_;
};

void BM_ConcurrentLogonsWhileHeld(benchmark::State& state) {
  RunningServer& server = benchServer();
  const double unloaded = unloadedLogonRate(server, 50);
  LogonRun run;
  {
    Holders holders(server.loginPort(), 1000);
    for (auto _ : state) concurrentLogons(server, 20, run);
    state.counters["hostile"] = 1000;
    state.counters["hostile_reopened"] = holders.reopened();
  }
  report(state, run, unloaded);
}

}  // namespace

BENCHMARK(BM_ConcurrentLogonsWhileHeld)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
