// The packet server and the event loop in this thread: routing and sending by session
// id, the keep-alive, the per-turn budget, the logon deadline, the per-address quota,
// shedding near the cap, the accept back-off when descriptors run out, timers, and the
// timing of answers with the latency histogram it fills.
// The loop is pumped in short bounded slices until what a test waits for happened.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "server/net/EventLoop.h"
#include "server/net/PacketServer.h"
#include "tests/server/RunningServer.h"

using namespace servertest;
using namespace std::chrono_literals;
using server::EventLoop;
using server::PacketServer;
using server::PacketServerLimits;
using server::SessionId;

namespace {

struct Seen {
  SessionId session;
  word mainCmd;
  word subCmd;
  std::vector<uint8_t> data;
  bool nullData;
};

// Records what arrives; packets of main 9 log the session on, main 8 are refused.
class RecordingService : public server::IPacketService {
 public:
  PacketServer* server = nullptr;
  std::vector<SessionId> opened;
  std::vector<SessionId> closed;
  std::vector<Seen> packets;
  std::function<void(SessionId, word, word)> onEach;

  void onOpen(SessionId s) override { opened.push_back(s); }
  bool onPacket(SessionId s, word mainCmd, word subCmd, const uint8_t* data, size_t size) override {
    packets.push_back(Seen{s, mainCmd, subCmd, std::vector<uint8_t>(data, data + size), data == nullptr});
    if (mainCmd == 9) {
      server->markLoggedOn(s);
      server->send(s, 9, 1, "ok", 2);
    }
    if (onEach) onEach(s, mainCmd, subCmd);
    return mainCmd != 8;
  }
  void onClose(SessionId s) override { closed.push_back(s); }
  bool wasClosed(SessionId s) const { return std::find(closed.begin(), closed.end(), s) != closed.end(); }
};

class PacketServerTest : public ::testing::Test {
 protected:
  void start(const PacketServerLimits& limits) {
    server = std::make_unique<PacketServer>(loop, testCipher(), limits);
    service.server = server.get();
    ASSERT_TRUE(server->listen("127.0.0.1", 0, service));
  }
  // Runs the loop in short slices until the condition holds (at most maxMs).
  bool pumpUntil(const std::function<bool()>& done, int maxMs = 2000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      loop.runFor(2ms);
    }
    return true;
  }
  void pumpFor(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) loop.runFor(2ms);
  }
  // Connects and sends a first packet so that the session's key is known.
  std::unique_ptr<TestClient> connectSending(word mainCmd, const char* from = nullptr) {
    auto c = std::make_unique<TestClient>(testCipher());
    size_t before = service.packets.size();
    EXPECT_TRUE(c->connect(server->port(), from));
    c->send(mainCmd, 0, nullptr, 0);
    EXPECT_TRUE(pumpUntil([&] { return service.packets.size() > before; }));
    return c;
  }

  EventLoop loop;
  RecordingService service;
  std::unique_ptr<PacketServer> server;
};

PacketServerLimits quietLimits() {
  PacketServerLimits limits;
  limits.heartMs = 60000;
  limits.logonDeadlineMs = 0;
  limits.maxPerAddress = 1000;
  return limits;
}

}  // namespace

TEST_F(PacketServerTest, RoutesBySessionSendsToOthersAndClosesARefusingSession) {
  start(quietLimits());
  auto a = connectSending(1);
  auto b = connectSending(1);
  ASSERT_EQ(service.opened.size(), 2u);
  SessionId idA = service.opened[0], idB = service.opened[1];
  EXPECT_NE(idA, idB);
  EXPECT_EQ(server->peerAddress(idA), "127.0.0.1");
  EXPECT_TRUE(service.packets[0].nullData);  // an empty payload comes as null, 0

  // A's packet reaches the service under A's id; the service answers B by id.
  service.onEach = [&](SessionId s, word mainCmd, word) {
    if (s == idA && mainCmd == 5) {
      EXPECT_EQ(server->broadcast({idB, 777}, 5, 8, "from a", 6), 1u);
    }
  };
  ASSERT_TRUE(a->send(5, 7, "abc", 3));
  ASSERT_TRUE(a->send(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET, "tick", 4));  // an echo: not delivered
  ASSERT_TRUE(pumpUntil([&] { return service.packets.size() == 3; }));
  pumpFor(20);
  ASSERT_EQ(service.packets.size(), 3u);
  EXPECT_EQ(service.packets[2].session, idA);
  EXPECT_EQ(service.packets[2].mainCmd, 5);
  EXPECT_EQ(service.packets[2].subCmd, 7);
  EXPECT_EQ(service.packets[2].data, (std::vector<uint8_t>{'a', 'b', 'c'}));
  ReceivedPacket p;
  ASSERT_TRUE(b->receive(p, 1000));
  EXPECT_EQ(p.wMainCmdID, 5);
  EXPECT_EQ(p.wSubCmdID, 8);
  EXPECT_EQ(std::string(p.payload.begin(), p.payload.end()), "from a");

  // A refused packet closes that session only, once; its id is unknown from then on.
  ASSERT_TRUE(a->send(8, 1, nullptr, 0));
  ASSERT_TRUE(pumpUntil([&] { return service.wasClosed(idA); }));
  EXPECT_TRUE(a->waitClosed(1000));
  EXPECT_FALSE(server->send(idA, 5, 8, "x", 1));
  EXPECT_FALSE(server->isOpen(idA));
  EXPECT_TRUE(server->isOpen(idB));
  pumpFor(10);
  EXPECT_EQ(service.closed.size(), 1u);
  // Closing from the server side writes what was queued first.
  server->send(idB, 6, 1, "bye", 3);
  server->close(idB);
  ASSERT_TRUE(pumpUntil([&] { return service.wasClosed(idB); }));
  ASSERT_TRUE(b->receive(p, 1000));
  EXPECT_EQ(p.wMainCmdID, 6);
  EXPECT_TRUE(b->waitClosed(1000));
}

TEST_F(PacketServerTest, KeepAliveIsSentAndASilentPeerIsDropped) {
  PacketServerLimits limits = quietLimits();
  limits.heartMs = 30;
  limits.heartMisses = 3;
  start(limits);
  auto echoing = connectSending(1);
  auto silent = connectSending(1);
  SessionId idSilent = service.opened[1];
  int echoes = 0;
  ASSERT_TRUE(pumpUntil([&] {
    ReceivedPacket p;
    while (echoing->receiveAny(p, 0)) {
      EXPECT_EQ(p.wMainCmdID, MDM_KN_COMMAND);
      EXPECT_EQ(p.payload.size(), 4u);
      echoing->send(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET, p.payload.data(), p.payload.size());
      ++echoes;
    }
    return service.wasClosed(idSilent) && echoes >= 4;
  }));
  EXPECT_EQ(service.closed.size(), 1u);  // the echoing peer stays
  EXPECT_TRUE(silent->waitClosed(1000));
}

// Found when 20 pipelining connections held a logon back for seconds: one read's
// worth of packets used to be handled in one go.
TEST_F(PacketServerTest, ABusyPeerDoesNotHoldOthersBackPastThePerTurnBudget) {
  PacketServerLimits limits = quietLimits();
  limits.packetsPerTurn = 4;
  start(limits);
  auto busy = connectSending(1);
  auto other = connectSending(1);
  SessionId idOther = service.opened[1];
  service.packets.clear();
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(busy->send(2, word(i), "x", 1));
  ASSERT_TRUE(other->send(3, 0, "y", 1));
  ASSERT_TRUE(pumpUntil([&] { return service.packets.size() == 301; }));
  size_t at = 0;
  while (service.packets[at].session != idOther) ++at;
  EXPECT_LT(at, 20u) << "the other peer waited behind " << at << " packets";
  for (size_t i = 0, n = 0; i < service.packets.size(); ++i)  // the busy peer's order is kept
    if (service.packets[i].session != idOther) {
      EXPECT_EQ(service.packets[i].subCmd, n++);
    }
}

// A peer that sends requests but reads no answers used to grow the server's send
// queue until it was cut off; now its input waits until it reads.
TEST_F(PacketServerTest, APeerThatReadsNoAnswersIsHeldBackNotCutOff) {
  PacketServerLimits limits = quietLimits();
  limits.maxQueuedBytes = 64 * 1024;
  start(limits);
  const std::vector<uint8_t> big(30000, 0x5A);
  service.onEach = [&](SessionId s, word mainCmd, word subCmd) {
    if (mainCmd == 4) {
      EXPECT_TRUE(server->send(s, 4, subCmd, big.data(), big.size()));
    }
  };
  auto reader = connectSending(1);
  SessionId id = service.opened[0];
  const int requests = 300;  // 9 MB of answers: more than the socket buffers hold
  for (int i = 0; i < requests; ++i) ASSERT_TRUE(reader->send(4, word(i), nullptr, 0));
  pumpFor(200);
  EXPECT_TRUE(server->isOpen(id));
  EXPECT_LT(service.packets.size(), size_t(requests));  // the rest wait unread
  int received = 0;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (received < requests && std::chrono::steady_clock::now() < end) {
    ReceivedPacket p;
    while (reader->receive(p, 0)) {
      EXPECT_EQ(p.wSubCmdID, received);
      EXPECT_EQ(p.payload.size(), big.size());
      ++received;
    }
    loop.runFor(1ms);
  }
  EXPECT_EQ(received, requests);
  EXPECT_TRUE(server->isOpen(id));
}

TEST_F(PacketServerTest, LogonDeadlineIsNotExtendedByKeepAlivesOrTrickledBytes) {
  PacketServerLimits limits = quietLimits();
  limits.heartMs = 15;
  limits.heartMisses = 1000;
  limits.logonDeadlineMs = 150;
  start(limits);
  auto echoing = connectSending(1);  // answers every keep-alive, never logs on
  auto player = connectSending(9);   // logs on at once
  TestClient trickler(testCipher());  // half a header, a byte at a time
  ASSERT_TRUE(trickler.connect(server->port()));
  ASSERT_TRUE(pumpUntil([&] { return service.opened.size() == 3; }));
  SessionId idEcho = service.opened[0], idPlayer = service.opened[1], idTrickle = service.opened[2];
  const uint8_t header[8] = {2, 0, 40, 0, 0, 0, 0, 0};
  size_t sent = 0;
  auto startedMs = EventLoop::nowMs();
  ASSERT_TRUE(pumpUntil([&] {
    ReceivedPacket p;
    while (echoing->receiveAny(p, 0)) echoing->send(MDM_KN_COMMAND, SUB_KN_DETECT_SOCKET, p.payload.data(), 4);
    if (sent < 7 && EventLoop::nowMs() - startedMs > int64_t(sent) * 20) trickler.sendRaw(header + sent++, 1);
    return service.wasClosed(idEcho) && service.wasClosed(idTrickle);
  }));
  EXPECT_GE(EventLoop::nowMs() - startedMs, 100);  // not before the deadline
  EXPECT_FALSE(service.wasClosed(idPlayer));
  EXPECT_EQ(server->stats().deadlineClosed, 2u);
  pumpFor(60);
  EXPECT_TRUE(server->isOpen(idPlayer));
}

TEST_F(PacketServerTest, PerAddressQuotaRefusesTheExtraConnectionsOfOneAddressOnly) {
  PacketServerLimits limits = quietLimits();
  limits.maxPerAddress = 3;
  start(limits);
  std::vector<std::unique_ptr<TestClient>> same;
  for (int i = 0; i < 5; ++i) {
    same.push_back(std::make_unique<TestClient>(testCipher()));
    ASSERT_TRUE(same.back()->connect(server->port(), "127.0.0.2"));
  }
  ASSERT_TRUE(pumpUntil([&] { return server->stats().refused == 2; }));
  EXPECT_EQ(service.opened.size(), 3u);
  EXPECT_TRUE(same[3]->waitClosed(1000));
  EXPECT_TRUE(same[4]->waitClosed(1000));
  auto player = connectSending(9, "127.0.0.3");
  ReceivedPacket p;
  ASSERT_TRUE(player->receive(p, 1000));
  EXPECT_EQ(p.wMainCmdID, 9);
  // A closed one frees its place for the address.
  same[0]->disconnect();
  ASSERT_TRUE(pumpUntil([&] { return service.closed.size() == 1; }));
  auto again = connectSending(1, "127.0.0.2");
  EXPECT_EQ(server->stats().refused, 2u);
}

// Found when 1030 connections that only answered keep-alives kept all 1024 slots:
// scaled down to a cap of 64 and 70 holders.
TEST_F(PacketServerTest, HoldersThatNeverLogOnAreShedForAPlayer) {
  PacketServerLimits limits = quietLimits();
  limits.maxConnections = 64;
  limits.shedMargin = 4;
  start(limits);
  std::vector<std::unique_ptr<TestClient>> holders;
  for (int i = 0; i < 70; ++i) {
    holders.push_back(std::make_unique<TestClient>(testCipher()));
    ASSERT_TRUE(holders.back()->connect(server->port(), "127.0.0.2"));
    holders.back()->send(1, 0, nullptr, 0);
  }
  ASSERT_TRUE(pumpUntil([&] { return service.opened.size() + server->stats().refused >= 70; }));
  EXPECT_LE(server->sessionCount(), 64u);
  auto player = connectSending(9, "127.0.0.3");
  ReceivedPacket p;
  ASSERT_TRUE(player->receive(p, 1000));
  EXPECT_EQ(p.wMainCmdID, 9);
  EXPECT_GE(server->stats().shed, 7u);
  // The oldest holders went first; the player, logged on, is not shed for newcomers.
  EXPECT_TRUE(service.wasClosed(service.opened[0]));
  SessionId idPlayer = service.opened.back();
  for (int i = 0; i < 10; ++i) {
    TestClient late(testCipher());
    ASSERT_TRUE(late.connect(server->port(), "127.0.0.4"));
    ASSERT_TRUE(pumpUntil([&] { return service.opened.size() + server->stats().refused >= 71u + i + 1; }));
  }
  EXPECT_TRUE(server->isOpen(idPlayer));
  EXPECT_LE(server->sessionCount(), 64u);
}

// Found when accept failed for want of descriptors and the loop spun on it.
TEST_F(PacketServerTest, AcceptOutOfDescriptorsPausesThenRecovers) {
  PacketServerLimits limits = quietLimits();
  limits.acceptBackoffMs = 40;
  start(limits);
  std::vector<std::unique_ptr<TestClient>> waiting;
  for (int i = 0; i < 3; ++i) {
    waiting.push_back(std::make_unique<TestClient>(testCipher()));
    ASSERT_TRUE(waiting.back()->connect(server->port()));
  }
  // Use up every descriptor below a lowered limit.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(probe, 0);
  rlimit lowered = saved;
  lowered.rlim_cur = rlim_t(probe + 8);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  std::vector<int> fillers{probe};
  for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fillers.push_back(fd);
  pumpFor(200);
  uint64_t failures = server->stats().acceptFailures;
  uint64_t acceptedWhileShort = server->stats().accepted;
  for (int fd : fillers) close(fd);
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(acceptedWhileShort, 0u);
  EXPECT_GE(failures, 1u);
  EXPECT_LE(failures, 10u) << "accept retried without pausing";
  ASSERT_TRUE(pumpUntil([&] { return server->stats().accepted == 3; }));
}

TEST(EventLoopTest, TimersFireOnceRepeatAndCancel) {
  EventLoop loop;
  int once = 0, repeated = 0, cancelled = 0;
  loop.after(5ms, [&] { ++once; });
  server::TimerId dropped = loop.after(5ms, [&] { ++cancelled; });
  server::TimerId repeating = 0;
  repeating = loop.every(2ms, [&] {
    if (++repeated == 3) loop.cancel(repeating);  // a timer may cancel itself
  });
  loop.cancel(dropped);
  loop.cancel(12345);  // unknown ids are ignored
  auto end = std::chrono::steady_clock::now() + 500ms;
  while ((once == 0 || repeated < 3) && std::chrono::steady_clock::now() < end) loop.runFor(2ms);
  loop.runFor(10ms);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);
  EXPECT_EQ(cancelled, 0);
}

TEST_F(PacketServerTest, AnswersAreTimedFromTheRequestsReadToTheWriteOfTheirLastPacket) {
  server::LatencyHistogram times;
  start(quietLimits());
  auto a = connectSending(1);
  auto b = connectSending(1);
  SessionId idA = service.opened[0], idB = service.opened[1];
  server->setAnswerTiming(&times);
  service.onEach = [&](SessionId s, word mainCmd, word) {
    if (mainCmd == 5) {  // an answer to both peers: one sample once both writes are done
      server->beginTimed(s);
      server->broadcast({idA, idB}, 5, 1, "x", 1);
      server->send(idB, 5, 2, "y", 1);
      server->endTimed();
    } else if (mainCmd == 6) {  // nothing sent: nothing timed
      server->beginTimed(s);
      server->endTimed();
    } else if (mainCmd == 7) {  // another session than the one whose packet this is: not timed
      server->beginTimed(s == idA ? idB : idA);
      server->send(idA, 7, 1, "z", 1);
      server->endTimed();
    } else if (mainCmd == 3) {  // sent outside beginTimed: not timed
      server->send(idA, 3, 1, "w", 1);
    }
  };
  ASSERT_TRUE(a->send(5, 0, nullptr, 0));
  ASSERT_TRUE(pumpUntil([&] { return times.count() == 1; }));
  ReceivedPacket p;
  ASSERT_TRUE(a->receive(p, 1000));
  ASSERT_TRUE(b->receive(p, 1000));
  ASSERT_TRUE(b->receive(p, 1000));
  EXPECT_LT(times.max(), 2000000);  // microseconds: well under the test's own waits
  const size_t before = service.packets.size();
  for (word cmd : {6, 7, 3}) ASSERT_TRUE(a->send(cmd, 0, nullptr, 0));
  ASSERT_TRUE(pumpUntil([&] { return service.packets.size() == before + 3; }));
  pumpFor(20);
  ASSERT_TRUE(a->receive(p, 1000));
  ASSERT_TRUE(a->receive(p, 1000));
  EXPECT_EQ(times.count(), 1u);

  server->setAnswerTiming(nullptr);  // off: beginTimed does nothing
  ASSERT_TRUE(a->send(5, 0, nullptr, 0));
  pumpFor(20);
  ASSERT_TRUE(a->receive(p, 1000));
  EXPECT_EQ(times.count(), 1u);
}

TEST(LatencyHistogramTest, PercentilesAreBucketBoundsWithinASixteenthAbove) {
  server::LatencyHistogram h;
  EXPECT_EQ(h.percentile(50), 0);
  EXPECT_EQ(h.summary(), "count 0 p50 0 p90 0 p99 0 p999 0 max 0");
  struct Case {
    int64_t value;
    int64_t reported;  // as the single sample of a histogram
  } cases[] = {{0, 0}, {1, 1}, {15, 15}, {16, 16}, {17, 17}, {31, 31}, {33, 33}, {1000, 1000}, {-5, 0},
               {int64_t(1) << 45, int64_t(1) << 45}};
  for (const Case& c : cases) {
    h.clear();
    h.record(c.value);
    EXPECT_EQ(h.percentile(99), c.reported) << c.value;  // the maximum caps the bucket bound
  }
  h.clear();
  for (int64_t us = 1; us <= 10000; ++us) h.record(us);  // 1 .. 10000 us, once each
  EXPECT_EQ(h.count(), 10000u);
  EXPECT_EQ(h.max(), 10000);
  struct Expect {
    double p;
    int64_t exact;
  } points[] = {{50, 5000}, {90, 9000}, {99, 9900}, {100, 10000}};
  for (const Expect& e : points) {
    EXPECT_GE(h.percentile(e.p), e.exact) << e.p;
    EXPECT_LE(h.percentile(e.p), e.exact + e.exact / 16) << e.p;
  }
  EXPECT_EQ(h.summary().rfind("count 10000 p50 ", 0), 0u) << h.summary();
}
