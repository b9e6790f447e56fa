// Logon throughput of the login server on loopback: 50 concurrent clients, each
// connecting, logging on an existing account and reading the reply, the server list
// and the finish. Reports logons per second and the 99th-percentile logon latency
// beside the unloaded rate of the same run (one client, one logon after another), so
// the ratio reads off one line. Also the cost of one password check as stored.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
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

void BM_ConcurrentLogons(benchmark::State& state) {
  RunningServer& server = benchServer();
  const double unloaded = unloadedLogonRate(server, 50);
  std::vector<double> latencies;
  std::mutex mutex;
  long long logons = 0;
  double seconds = 0;
  for (auto _ : state) {
    const int perClient = 20;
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
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    logons += kClients * perClient - failures.load();
    if (failures.load()) state.SkipWithError("a logon failed");
  }
  std::sort(latencies.begin(), latencies.end());
  double p99 = latencies.empty() ? 0 : latencies[std::min(latencies.size() - 1, size_t(latencies.size() * 0.99))];
  const double rate = seconds > 0 ? double(logons) / seconds : 0;
  state.counters["logons_per_s"] = rate;
  state.counters["unloaded_per_s"] = unloaded;
  state.counters["of_unloaded"] = unloaded > 0 ? rate / unloaded : 0;
  state.counters["p99_ms"] = p99;
}

// One password check against a hash stored with the default parameters.
void BM_PasswordCheck(benchmark::State& state) {
  const std::string stored = server::makePasswordHash("pw");
  for (auto _ : state) benchmark::DoNotOptimize(server::verifyPassword(stored, "", "pw").ok);
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK(BM_ConcurrentLogons)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
