// Fixture data for a seeded server (--seed): four players of whom the first is the
// top agent with room cards, published notices, and two finished rooms of the first
// private-room server (numbers 110001 and 110002) whose deals the given maker plays
// (the game's table, so replays are real deals). Seeding twice changes nothing:
// accounts that exist are kept as they are.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/store/Database.h"

namespace server {

// One played deal: the scores per chair and its replay data.
struct FixtureDeal {
  std::vector<int> scores;
  std::vector<uint8_t> replay;
};
// Plays a room's deals for the players (ids and nicknames by chair) from a seed.
using FixtureDealMaker = std::function<std::vector<FixtureDeal>(
    const std::vector<uint32_t>& userIds, const std::vector<std::string>& nicknames, uint32_t ruleBits, uint64_t seed,
    int dealCount)>;

// The fixture accounts are "WeiXinfixture1" to "WeiXinfixture4" with this password.
bool seedFixtures(Database& db, const std::string& password, const FixtureDealMaker& deals);

}  // namespace server
