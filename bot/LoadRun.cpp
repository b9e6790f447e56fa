#include "bot/LoadRun.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "engine/process/child_process.h"

namespace bot {
namespace {

using Clock = std::chrono::steady_clock;

// The deal count after which the server's memory should stay flat.
constexpr int kSettledDeals = 100;
// Where the children's error output goes unless a log is asked for.
const char* const kNoErrors = "/dev/null";

struct Bot {
  engine::ChildProcess child;
  bool open = true;
  int ends = 0;  // rooms this creator has seen end
};

// A line that starts with the prefix, within the time; false past it or at the end
// (line then holds the last line seen).
bool waitForLine(engine::ChildProcess& child, const std::string& prefix, int ms, std::string& line) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
  std::vector<std::string> lines;
  while (Clock::now() < deadline) {
    pollfd p{child.fd(), POLLIN, 0};
    poll(&p, 1, 50);
    const bool more = child.readAvailable(lines);
    for (const std::string& l : lines) {
      line = l;
      if (l.rfind(prefix, 0) == 0) return true;
    }
    lines.clear();
    if (!more) return false;
  }
  return false;
}

// CPU time (user and system, in clock ticks) and resident size (KiB) of a process.
bool processUse(pid_t pid, long long& ticks, long long& residentKb) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  std::vector<std::string> all;
  while (fields >> field) all.push_back(field);
  if (all.size() < 22) return false;
  ticks = std::atoll(all[11].c_str()) + std::atoll(all[12].c_str());  // utime, stime
  residentKb = std::atoll(all[21].c_str()) * (sysconf(_SC_PAGESIZE) / 1024);
  return true;
}

std::string writeTempFile(const std::string& text) {
  char path[] = "/tmp/kivmj-load-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return "";
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok ? path : "";
}

std::vector<std::string> botArgs(const std::string& server, int table, int seat, const std::string& room,
                                 const LoadOptions& o) {
  std::vector<std::string> args = {"--server", server, "--account",
                                   "WeiXinload" + std::to_string(table) + "x" + std::to_string(seat), "--password",
                                   "load-" + std::to_string(table) + "-" + std::to_string(seat), "--delay",
                                   std::to_string(o.delayMs), "--seed", std::to_string(o.seed + static_cast<uint64_t>(table * 4 + seat)),
                                   "--timeout", std::to_string(o.timeoutSeconds), "--latency", "--nap-ms", "1"};
  if (room.empty()) args.insert(args.end(), {"--create", "0:12", "--rooms", std::to_string(o.rooms)});
  else args.insert(args.end(), {"--join", room});
  return args;
}

}  // namespace

std::string loadSettings(const std::string& settingsXml) {
  std::string text = std::regex_replace(settingsXml, std::regex("cardCosts=\"[^\"]*\""), "cardCosts=\"0,0\"");
  text = std::regex_replace(text, std::regex("maxPerAddress=\"[^\"]*\""), "maxPerAddress=\"100000\"");
  text = std::regex_replace(text, std::regex("tables=\"[^\"]*\""), "tables=\"1000\"");
  return std::regex_replace(text, std::regex("registrations=\"[^\"]*\""), "registrations=\"1000000\"");
}

long long percentile(std::vector<long long> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const size_t at = std::min(samples.size() - 1, static_cast<size_t>(p / 100.0 * static_cast<double>(samples.size())));
  return samples[at];
}

LoadReport runLoad(const LoadOptions& o) {
  LoadReport report;
  report.tables = o.tables;
  std::ifstream in(o.configFile);
  if (!in) return report.error = "cannot read " + o.configFile, report;
  const std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string configPath = writeTempFile(loadSettings(settings));
  if (configPath.empty()) return report.error = "cannot write the settings file", report;
  struct Remove {
    std::string path;
    ~Remove() { unlink(path.c_str()); }
  } removeConfig{configPath};

  engine::ChildProcess server;
  std::string ready;
  if (!server.start(o.serverProgram, {"--db", ":memory:", "--seed", std::to_string(o.seed), "--config", configPath,
                                      "--login-port", "0", "--http-port", "0", "--game-port", "0"},
                    o.serverLog.empty() ? kNoErrors : o.serverLog) ||
      !waitForLine(server, "login=", 20000, ready))
    return report.error = "the server did not start", report;
  int loginPort = 0;
  std::sscanf(ready.c_str(), "login=%d", &loginPort);
  const std::string address = "127.0.0.1:" + std::to_string(loginPort);
  long long ticksBefore = 0, kbBefore = 0, ticksAfter = 0, kbAfter = 0;

  const Clock::time_point begin = Clock::now();
  std::vector<std::unique_ptr<Bot>> bots;
  for (int t = 0; t < o.tables; ++t) {  // the creators first, then their three guests
    bots.push_back(std::make_unique<Bot>());
    if (!bots.back()->child.start(o.botProgram, botArgs(address, t, 0, "", o), kNoErrors))
      return report.error = "no bot", report;
  }
  for (int t = 0; t < o.tables; ++t) {
    std::string line;
    if (!waitForLine(bots[static_cast<size_t>(t)]->child, "room ", 60000, line))
      return report.error = "table " + std::to_string(t) + " has no room: " + line, report;
    for (int seat = 1; seat < 4; ++seat) {
      bots.push_back(std::make_unique<Bot>());
      if (!bots.back()->child.start(o.botProgram, botArgs(address, t, seat, line.substr(5), o), kNoErrors))
        return report.error = "no bot", report;
    }
  }
  // Logons and registrations (password hashing) are done once every guest is seated.
  for (size_t i = static_cast<size_t>(o.tables); i < bots.size(); ++i) {
    std::string line;
    if (!waitForLine(bots[i]->child, "room ", 60000, line)) return report.error = "a guest found no room", report;
  }
  processUse(server.pid(), ticksBefore, kbBefore);

  std::vector<long long> latencies;
  const Clock::time_point deadline = begin + std::chrono::seconds(o.timeoutSeconds);
  size_t open = bots.size();
  while (open > 0 && Clock::now() < deadline) {
    std::vector<pollfd> fds;
    for (auto& b : bots) fds.push_back(pollfd{b->open ? b->child.fd() : -1, POLLIN, 0});
    poll(fds.data(), fds.size(), 200);
    for (size_t i = 0; i < fds.size(); ++i) {
      Bot& b = *bots[i];
      if (!b.open || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      std::vector<std::string> lines;
      const bool more = bots[i]->child.readAvailable(lines);
      for (const std::string& line : lines) {
        const bool creator = i < static_cast<size_t>(o.tables);
        if (creator && line.rfind("deal ", 0) == 0 && ++report.deals == kSettledDeals) {
          long long ticks = 0;
          processUse(server.pid(), ticks, report.serverKbAtSettled);
        }
        if (creator && line.rfind("end ", 0) == 0 && ++b.ends == o.rooms) ++report.tablesDone;
        if (creator && line.rfind("room ", 0) == 0) {  // the creator's next room: three new guests
          for (int seat = 1; seat < 4; ++seat) {
            bots.push_back(std::make_unique<Bot>());
            if (!bots.back()->child.start(o.botProgram, botArgs(address, static_cast<int>(i), seat, line.substr(5), o),
                                          kNoErrors))
              return report.error = "no bot", report;
            ++open;
          }
        }
        if (line.rfind("error", 0) == 0 && report.error.empty()) report.error = "bot " + std::to_string(i) + " stopped: " + line;
        if (line.rfind("latency", 0) == 0) {
          std::istringstream values(line.substr(7));
          long long us;
          while (values >> us) latencies.push_back(us);
        }
      }
      if (!more) b.open = false, --open;
    }
  }
  report.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  processUse(server.pid(), ticksAfter, kbAfter);
  report.serverKbAtEnd = kbAfter;
  if (open > 0 && report.error.empty()) report.error = "time limit reached";
  const double msPerTick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  if (report.deals > 0) report.serverCpuMsPerDeal = static_cast<double>(ticksAfter - ticksBefore) * msPerTick / report.deals;
  if (o.tables > 0) report.serverKbPerTable = (kbAfter - kbBefore) / o.tables;
  report.latencySamples = latencies.size();
  report.latencyP50Us = percentile(latencies, 50);
  report.latencyP99Us = percentile(latencies, 99);
  return report;
}

}  // namespace bot
