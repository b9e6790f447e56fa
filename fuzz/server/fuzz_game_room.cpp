// Random request sequences into one private-room game server over a fake link: four
// accounts in an in-memory database, connections that open, log on (a valid logon is
// one operation, so the fuzzer reaches the room quickly), send any command with any
// payload, close, and a clock that moves. The room must never crash, read past a
// payload or keep a session it was told is closed.
//
// Input: a run of operations, each a kind byte then its fields:
//   0 open(s)  1 logon(s)  2 packet(s, main u16, sub u16, n u8, n bytes)
//   3 close(s) 4 tick(seconds u8)  5 well-formed request(s, which u8, arg u8)
// Each operation names its connection slot s (0-3) right after the kind byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GameServer.h"
#include "server/game/GameRoom.h"
#include "server/game/QuickTable.h"

namespace {

using namespace server;

struct FakeLink : IRoomLink {
  std::set<SessionId> open;
  std::set<SessionId> closing;
  uint32_t lastRoom = 0;  // the number of the last room created, for joins
  bool send(SessionId s, uint16_t main, uint16_t sub, const void* data, size_t size) override {
    if (size > MAX_GF_PAYLOAD) __builtin_trap();  // a packet the framing cannot carry
    if (main == MDM_GR_PRIVATE && sub == SUB_GR_CREATE_PRIVATE_SUCESS) wire::readAt(data, long(size), 8, lastRoom);
    return open.count(s) && !closing.count(s);
  }
  void close(SessionId s) override {
    if (open.count(s)) closing.insert(s);
  }
  void markLoggedOn(SessionId) override {}
  std::string peerAddress(SessionId) const override { return "10.0.0.1"; }
};

struct World {
  ServerConfig config;
  Database db;
  AccountStore accounts{db};
  RecordStore records{db};
  SeatRegistry seats;
  TableModuleRegistry modules;
  long long clock = 1700000000;
  std::unique_ptr<GameContext> context;
  FakeLink link;
  std::unique_ptr<GameRoom> room;
  uint32_t ids[4] = {};

  World() {
    db.open(":memory:");
    accounts.setPasswordIterations(1);  // the default costs tens of ms per logon: too slow to fuzz
    for (int i = 0; i < 4; ++i) ids[i] = accounts.create("fuzz" + std::to_string(i), "pw", "n", 0, i == 0 ? 100 : 0);
    modules.add(308, QuickTable::factory());
    context.reset(new GameContext{config, db, accounts, records, seats, modules, [this] { return clock; }});
    GameServerSetting s;
    s.id = 1;
    s.kind = 308;
    s.type = 8;
    s.tables = 2;
    room = std::make_unique<GameRoom>(s, *context, link);
  }
};

struct Reader {
  const uint8_t* p;
  size_t n;
  bool take(void* out, size_t k) {
    if (n < k) return false;
    std::memcpy(out, p, k);
    p += k, n -= k;
    return true;
  }
  uint8_t byte() {
    uint8_t b = 0;
    take(&b, 1);
    return b;
  }
};

void finishCloses(World& w) {
  for (SessionId s : std::set<SessionId>(w.link.closing)) {
    w.link.open.erase(s);
    w.link.closing.erase(s);
    w.room->onClose(s);
  }
}

void deliver(World& w, SessionId s, uint16_t main, uint16_t sub, const std::vector<uint8_t>& bytes) {
  if (!w.link.open.count(s) || w.link.closing.count(s)) return;
  if (!w.room->onPacket(s, main, sub, bytes.empty() ? nullptr : bytes.data(), bytes.size())) w.link.close(s);
  finishCloses(w);
}

void wellFormed(World& w, SessionId s, uint8_t which, uint8_t arg) {
  std::vector<uint8_t> b;
  switch (which % 6) {
    case 0: {
      CMD_GR_Create_Private c{};
      c.bPlayCoutIdex = arg % 3;
      c.bGameRuleIdex = arg;
      b = wire::recordBytes(c);
      return deliver(w, s, MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE, b);
    }
    case 1: {  // the last room made, or a number near it
      CMD_GR_Join_Private j{w.link.lastRoom + (arg < 200 ? 0u : arg - 200u)};
      return deliver(w, s, MDM_GR_PRIVATE, SUB_GR_JOIN_PRIVATE, wire::recordBytes(j));
    }
    case 2: return deliver(w, s, MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, {uint8_t(arg & 1)});
    case 3: return deliver(w, s, MDM_GF_FRAME, SUB_GF_USER_READY, {});
    case 4: {
      CMD_GF_GameOption o{0, 0, 0};
      return deliver(w, s, MDM_GF_FRAME, SUB_GF_GAME_OPTION, wire::recordBytes(o));
    }
    default: {
      CMD_GR_UserStandUp u{};
      return deliver(w, s, MDM_GR_USER, arg & 1 ? SUB_GR_USER_STANDUP : SUB_GR_USER_SITDOWN,
                     arg & 1 ? wire::recordBytes(u) : std::vector<uint8_t>(37, 0xFF));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World w;
  Reader r{data, size};
  SessionId next = 1;
  SessionId slots[4] = {};
  while (r.n > 0) {
    uint8_t kind = r.byte() % 6;
    uint8_t slot = r.byte() % 4;
    SessionId s = slots[slot];
    switch (kind) {
      case 0:
        if (!s || !w.link.open.count(s)) {
          slots[slot] = s = next++;
          w.link.open.insert(s);
          w.room->onOpen(s);
        }
        break;
      case 1: {
        CMD_GR_LogonUserID logon{};
        logon.dwUserID = w.ids[slot];
        wire::copyTextField(logon.szPassword, std::string("pw"), wire::TextEncoding::Utf8);
        logon.wKindID = 308;
        deliver(w, s, MDM_GR_LOGON, SUB_GR_LOGON_USERID, wire::recordBytes(logon));
        break;
      }
      case 2: {
        uint16_t main = 0, sub = 0;
        r.take(&main, 2);
        r.take(&sub, 2);
        size_t n = std::min<size_t>(r.byte(), r.n);
        std::vector<uint8_t> bytes(r.p, r.p + n);
        r.p += n, r.n -= n;
        deliver(w, s, main % 4 == 0 ? main : uint16_t(main % 4 == 1 ? 10 : main % 4 == 2 ? 100 : 3), sub, bytes);
        break;
      }
      case 3:
        if (s) w.link.close(s);
        finishCloses(w);
        break;
      case 4:
        w.clock += r.byte();
        w.room->onTick(w.clock * 1000);
        finishCloses(w);
        break;
      default: {
        uint8_t which = r.byte(), arg = r.byte();
        wellFormed(w, s, which, arg);
        break;
      }
    }
  }
  return 0;
}
