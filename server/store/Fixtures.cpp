/*
 * Fills a database with four accounts, some notices and two rooms of played deals. The accounts
 * come first, because their ids and nicknames, in chair order, go to the deal maker and into the
 * room records. The first account doubles as the marker of an earlier seeding: when it was there
 * at the start, the notices and rooms are skipped.
 */
#include "server/store/Fixtures.h"

#include <ctime>

#include "server/store/AccountStore.h"
#include "server/store/NoticeStore.h"
#include "server/store/RecordStore.h"

namespace server {
namespace {

const char* const kNicknames[] = {"\xE4\xB8\x80\xE5\x8F\xB7\xE7\x8E\xA9\xE5\xAE\xB6", "Player2", "\xE5\xB0\x8F\xE6\x98\x8E", "Player4"};

}  // namespace

bool seedFixtures(Database& db, const std::string& password, const FixtureDealMaker& deals) {
  AccountStore accounts(db);
  Account first;
  // Read before the loop below, which creates this very account; asked afterwards, the answer
  // would be true on a first run as well.
  bool seededBefore = accounts.findByName("WeiXinfixture1", first);
  std::vector<uint32_t> ids;
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) {
    std::string name = "WeiXinfixture" + std::to_string(i + 1);
    Account a;
    if (!accounts.findByName(name, a)) {
      a.id = accounts.create(name, password, kNicknames[i], i % 2, i == 0 ? 500 : 10);
      if (a.id == 0) return false;
      if (i == 0) accounts.setAgentLevel(a.id, 1);
    }
    ids.push_back(a.id);
    names.push_back(kNicknames[i]);
  }
  if (seededBefore) return true;
  NoticeStore notices(db);
  const char* const fixtureNotices[][2] = {
      {"SystemNotice", "\xE6\xAC\xA2\xE8\xBF\x8E\xE6\x9D\xA5\xE5\x88\xB0\xE9\xBA\xBB\xE5\xB0\x86|Welcome|Have fun"},
      {"ShopTitle", "Room cards"},
      {"KIV_SC_NOTICE", "Welcome|Have fun"},
      {"NORV_SHOP_TXT", "Room cards"}};
  for (const auto& n : fixtureNotices) {
    std::string existing;
    if (!notices.get(n[0], existing)) notices.set(n[0], n[1]);
  }

  RecordStore records(db);
  long long now = static_cast<long long>(std::time(nullptr));
  // Bird game with two birds, then the wild-card game.
  const uint32_t rules[2] = {(1u << 2) | (1u << 3), 1u << 1};
  for (int room = 0; room < 2; ++room) {
    RoomRecord r;
    r.roomNum = 110001 + room;
    // Room 0 started one hour ago and room 1 two hours ago. Deals follow 600 seconds apart, so the
    // two of room 0 lie at now - 3600 and now - 3000.
    r.time = now - 3600 * (room + 1);
    r.text = "fixture";
    int totals[4] = {0, 0, 0, 0};
    const std::vector<FixtureDeal> played = deals(ids, names, rules[room], 1001 + room, 2);
    for (size_t deal = 0; deal < played.size(); ++deal) {
      DealRecord d;
      d.index = static_cast<int>(deal) + 1;
      d.time = r.time + 600 * static_cast<long long>(deal);
      d.scores = played[deal].scores;
      for (int p = 0; p < 4 && p < static_cast<int>(d.scores.size()); ++p) totals[p] += d.scores[p];
      d.replay = played[deal].replay;
      r.deals.push_back(d);
    }
    for (int p = 0; p < 4; ++p) r.players.push_back(RoomPlayer{ids[p], names[p], totals[p]});
    if (records.addRoom(r) == 0) return false;
  }
  return true;
}

}  // namespace server
