// Logon throughput and latency of the login server on loopback: 50 or 200 concurrent
// clients, each connecting, logging on an existing account and reading the reply, the
// server list and the finish. The server (its loop and its hash workers) runs on cores
// of its own, the clients on the others. Each line reads logons per second, the
// 99th-percentile logon latency, and beside them from the same run the unloaded rate
// (one client, one logon after another) and the cost of one password check as stored,
// for the shipped hash strength and for a light one (1,000 iterations), whose latency
// is the loop's own. Also the cost of one password check alone.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "GameLib/Platform/PFDefine/msg/CMD_LogonServer.h"
#include "server/store/PasswordHash.h"
#include "tests/server/RunningServer.h"

using namespace servertest;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kMaxClients = 200;
constexpr int kServerCores = 5;  // the loop and four hash workers

int cores() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

// Pins the calling thread to count cores from first (wrapping); threads it starts inherit it.
void pinTo(int first, int count) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int i = 0; i < count; ++i) CPU_SET((first + i) % cores(), &set);
  pthread_setaffinity_np(pthread_self(), sizeof(set), &set);
}

void pinToServerCores() { pinTo(0, std::min(kServerCores, cores())); }
void pinToClientCores() {
  if (cores() > kServerCores) pinTo(kServerCores, cores() - kServerCores);
}

std::string accountName(int i) { return "WeiXinbench" + std::to_string(i); }

// A server per hash strength, started on the server cores, with the accounts made.
RunningServer& benchServer(int iterations) {
  static std::map<int, std::unique_ptr<RunningServer>> servers;
  std::unique_ptr<RunningServer>& server = servers[iterations];
  if (!server) {
    cpu_set_t all;
    pthread_getaffinity_np(pthread_self(), sizeof(all), &all);
    pinToServerCores();
    server = std::make_unique<RunningServer>();
    server::ServerConfig config = testConfig();
    config.passwords.iterations = iterations;
    config.passwords.workers = kServerCores - 1;
    server->start(config);
    pthread_setaffinity_np(pthread_self(), sizeof(all), &all);
    pinToClientCores();
    for (int i = 0; i < kMaxClients; ++i) {
      TestClient c(testCipher());
      LoggedOn user;
      c.connect(server->loginPort());
      logonOrRegister(c, accountName(i), "pw", "b", user);
    }
  }
  return *server;
}

// Logons per second of one client alone, one after another.
double unloadedLogonRate(RunningServer& server, int logons) {
  auto start = Clock::now();
  for (int n = 0; n < logons; ++n) {
    TestClient client(testCipher());
    LoggedOn user;
    if (!client.connect(server.loginPort()) || !logonOrRegister(client, accountName(0), "pw", "", user)) return 0;
  }
  return logons / std::chrono::duration<double>(Clock::now() - start).count();
}

double checkMillis(int iterations) {
  const std::string stored = server::makePasswordHash("pw", iterations);
  const int checks = 5;
  auto start = Clock::now();
  for (int i = 0; i < checks; ++i) benchmark::DoNotOptimize(server::verifyPassword(stored, "", "pw", iterations).ok);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / checks;
}

// Arguments: concurrent clients, PBKDF2 iterations of the stored hashes.
void BM_ConcurrentLogons(benchmark::State& state) {
  const int clients = static_cast<int>(state.range(0));
  const int iterations = static_cast<int>(state.range(1));
  RunningServer& server = benchServer(iterations);
  pinToClientCores();
  const double unloaded = unloadedLogonRate(server, 20);
  const double check = checkMillis(iterations);
  const int perClient = std::max(2, 1000 / clients);
  std::vector<double> latencies;
  std::mutex mutex;
  long long logons = 0;
  double seconds = 0;
  for (auto _ : state) {
    std::atomic<int> failures{0};
    auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
      threads.emplace_back([&, i] {
        pinToClientCores();
        std::vector<double> mine;
        for (int n = 0; n < perClient; ++n) {
          auto t0 = Clock::now();
          TestClient client(testCipher());
          LoggedOn user;
          if (!client.connect(server.loginPort()) || !logonOrRegister(client, accountName(i), "pw", "", user))
            ++failures;
          mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        std::lock_guard<std::mutex> lock(mutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
      });
    }
    for (std::thread& t : threads) t.join();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    logons += static_cast<long long>(clients) * perClient - failures.load();
    if (failures.load()) state.SkipWithError("a logon failed");
  }
  std::sort(latencies.begin(), latencies.end());
  double p99 = latencies.empty() ? 0 : latencies[std::min(latencies.size() - 1, size_t(latencies.size() * 0.99))];
  const double rate = seconds > 0 ? double(logons) / seconds : 0;
  state.counters["logons_per_s"] = rate;
  state.counters["unloaded_per_s"] = unloaded;
  state.counters["of_unloaded"] = unloaded > 0 ? rate / unloaded : 0;
  state.counters["p50_ms"] = latencies.empty() ? 0 : latencies[latencies.size() / 2];
  state.counters["p99_ms"] = p99;
  state.counters["check_ms"] = check;
  state.counters["p99_in_checks"] = check > 0 ? p99 / check : 0;
}

// One password check against a hash stored with the default parameters.
void BM_PasswordCheck(benchmark::State& state) {
  const std::string stored = server::makePasswordHash("pw");
  for (auto _ : state) benchmark::DoNotOptimize(server::verifyPassword(stored, "", "pw").ok);
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK(BM_ConcurrentLogons)
    ->Args({50, 1000})
    ->Args({200, 1000})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ConcurrentLogons)
    ->Args({50, server::kDefaultPasswordIterations})
    ->Args({200, server::kDefaultPasswordIterations})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
