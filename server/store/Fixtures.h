// Fixture data for a seeded server (--seed): four players of whom the first is the
// top agent with room cards, published notices, and two finished rooms with deals
// whose replay data follows the mahjong replay layout (players, steps, wild card).
// Seeding twice changes nothing: accounts that exist are kept as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/store/Database.h"

namespace server {

// The fixture accounts are "WeiXinfixture1" to "WeiXinfixture4" with this password.
bool seedFixtures(Database& db, const std::string& password);

// The replay data of one generated deal for the given players.
std::vector<uint8_t> fixtureReplay(const std::vector<uint32_t>& userIds, const std::vector<std::string>& nicknames,
                                   int seed);

}  // namespace server
