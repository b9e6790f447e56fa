/*
 * Fills a database with a repeatable set of test data: four accounts, a few notices and two
 * finished rooms with replays. seedFixtures uses the first account as its marker: if it existed
 * beforehand, only missing accounts are added and the rest is skipped. The account ids gathered
 * first are reused in the room players and in the replays built by fixtureReplay, so accounts have
 * to come before rooms.
 */
#include "server/store/Fixtures.h"

#include <ctime>

#include "GameLib/Platform/PFDefine/datastream.h"
#include "server/store/AccountStore.h"
#include "server/store/NoticeStore.h"
#include "server/store/RecordStore.h"

namespace server {
namespace {

const char* const kNicknames[] = {"\xE4\xB8\x80\xE5\x8F\xB7\xE7\x8E\xA9\xE5\xAE\xB6", "Player2", "\xE5\xB0\x8F\xE6\x98\x8E", "Player4"};

unsigned char cardOf(int n) {
  // Nine values per suit and three suits give 27 cards before they repeat. For n = 10 the suit is
  // 1 and the value 2, giving 0x12; n = 27 gives 0x01 again, as n = 0 does.
  int suit = (n / 9) % 3;
  return static_cast<unsigned char>(suit * 0x10 + n % 9 + 1);
}

}  // namespace

// The same arguments give the same bytes. The order and types of the pushed values form the
// stream's layout, so a reader must take them in this order. userIds must not be empty, because
// its size is used as a divisor below.
std::vector<uint8_t> fixtureReplay(const std::vector<uint32_t>& userIds, const std::vector<std::string>& nicknames,
                                   int seed) {
  datastream s;
  s.pushValue(static_cast<int>(userIds.size()));
  for (size_t chair = 0; chair < userIds.size(); ++chair) {
    s.pushValue(static_cast<unsigned int>(userIds[chair]));
    s.pushValue(std::string());
    s.pushValue(chair < nicknames.size() ? nicknames[chair] : std::string());
    std::vector<unsigned char> hand;
    // Chairs take consecutive runs of 14 cards. With seed 7, chair 1 starts at n = 21, which is
    // 0x24.
    for (int i = 0; i < 14; ++i) hand.push_back(cardOf(seed + int(chair) * 14 + i));
    s.pushValueVector(hand);
  }
  const int steps = 8;
  s.pushValue(steps);
  for (int i = 0; i < steps; ++i) {
    // Halving the step gives a chair two steps in a row, a draw and a discard. With four players,
    // steps 0 and 1 belong to chair 0 and steps 6 and 7 to chair 3.
    unsigned short chair = static_cast<unsigned short>((i / 2) % userIds.size());
    s.pushValue(static_cast<unsigned char>(i % 2 == 0 ? 2 : 3));  // draw, then discard
    s.pushValue(chair);
    s.pushValue(chair);
    s.pushValue(0u);
    s.pushValue(cardOf(seed + 60 + i));
  }
  s.pushValue(0u).pushValue(0u).pushValue(cardOf(seed + 5));
  return std::vector<uint8_t>(s.data(), s.data() + s.size());
}

bool seedFixtures(Database& db, const std::string& password) {
  AccountStore accounts(db);
  Account first;
  // This must be asked before the loop, which creates that account and would make the answer true
  // every time.
  bool seededBefore = accounts.findByName("WeiXinfixture1", first);
  std::vector<uint32_t> ids;
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) {
    std::string name = "WeiXinfixture" + std::to_string(i + 1);
    Account a;
    if (!accounts.findByName(name, a)) {
      // The first account gets 500 cards and, just below, agent level 1, so it can act as a
      // seller; the others get 10.
      a.id = accounts.create(name, password, kNicknames[i], i % 2, i == 0 ? 500 : 10);
      if (a.id == 0) return false;
      if (i == 0) accounts.setAgentLevel(a.id, 1);
    }
    ids.push_back(a.id);
    names.push_back(kNicknames[i]);
  }
  // Without this return, another run would add the same two rooms again.
  if (seededBefore) return true;
  NoticeStore notices(db);
  const char* const fixtureNotices[][2] = {
      {"SystemNotice", "\xE6\xAC\xA2\xE8\xBF\x8E\xE6\x9D\xA5\xE5\x88\xB0\xE9\xBA\xBB\xE5\xB0\x86|Welcome|Have fun"},
      {"ShopTitle", "Room cards"},
      {"KIV_SC_NOTICE", "Welcome|Have fun"},
      {"NORV_SHOP_TXT", "Room cards"}};
  for (const auto& n : fixtureNotices) {
    std::string existing;
    // A notice that already has a text is kept.
    if (!notices.get(n[0], existing)) notices.set(n[0], n[1]);
  }

  RecordStore records(db);
  long long now = static_cast<long long>(std::time(nullptr));
  for (int room = 0; room < 2; ++room) {
    RoomRecord r;
    r.roomNum = 123456 + room;
    r.time = now - 3600 * (room + 1);
    r.text = "fixture";
    int totals[4] = {0, 0, 0, 0};
    for (int deal = 0; deal < 2; ++deal) {
      DealRecord d;
      d.index = deal + 1;
      d.time = r.time + 600 * deal;
      // Scores in a deal add up to zero: 6, -2, -2, -2 in the first and 2, -2, -2, 2 in the
      // second. The room totals are then 8, -4, -4 and 0.
      d.scores = {6 - deal * 4, -2, -2, -2 + deal * 4};
      for (int p = 0; p < 4; ++p) totals[p] += d.scores[p];
      d.replay = fixtureReplay(ids, names, room * 7 + deal * 3);
      r.deals.push_back(d);
    }
    // Players are added after the deals because their totals are complete only then.
    for (int p = 0; p < 4; ++p) r.players.push_back(RoomPlayer{ids[p], names[p], totals[p]});
    if (records.addRoom(r) == 0) return false;
  }
  return true;
}

}  // namespace server
