// The bot's policy on hands in the short notation ("123m" = suit 0, "s" 1, "p" 2) and
// its command line: waits, the discard, claims and own-turn answers, options refused,
// and the account, password and seed of each seat of whole tables in one process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Logic/CMD_WeaveItem.h"
#include "bot/BotOptions.h"
#include "bot/BotPolicy.h"
#include "bot/BotTables.h"

namespace bottest {
namespace {

using bot::Answer;
using bot::BotPolicy;

std::vector<BYTE> cards(const std::string& text) {
  std::vector<BYTE> out, digits;
  for (char ch : text) {
    if (ch >= '1' && ch <= '9') digits.push_back(static_cast<BYTE>(ch - '0'));
    const int suit = ch == 'm' ? 0 : ch == 's' ? 1 : ch == 'p' ? 2 : -1;
    if (suit < 0) continue;
    for (BYTE v : digits) out.push_back(static_cast<BYTE>((suit << 4) | v));
    digits.clear();
  }
  return out;
}

TEST(BotPolicyTest, WaitsCountTheCardsThatCompleteAHand) {
  struct Case {
    const char* hand;
    BYTE wild;
    int waits;
  } cases[] = {
      {"123m456s789p1112p", 0, 2},     // 2p (111 + 22) and 3p (11 + 123)
      {"1m", 0, 1},                    // a lone card waits for its pair
      {"1m5s", 0, 0},                  // not a hand of 3k + 1 cards
      {"19m19s19p1359m5s5p2p", 0, 0},  // far from ready
      {"123m456s789p111p2s", 0x12, 27},  // the wild 2s pairs with any card
  };
  for (const Case& c : cases) EXPECT_EQ(BotPolicy::waits(cards(c.hand), c.wild), c.waits) << c.hand;
}

TEST(BotPolicyTest, DiscardKeepsTheHandReadyAndDropsTheLoneCard) {
  BotPolicy policy(1);
  // Ready on 2p after dropping the lone 9s.
  EXPECT_EQ(policy.chooseDiscard(cards("123m456s789p11p2p9s"), 0), cards("9s")[0]);
  // Nothing ready: the card without partners goes, never the wild card.
  EXPECT_EQ(policy.chooseDiscard(cards("11222m3355s78p9m5p1s"), 0x15), cards("9m")[0]);
  const BYTE wild = cards("5p")[0];
  for (int seed = 0; seed < 20; ++seed) {
    BotPolicy other(seed);
    EXPECT_NE(other.chooseDiscard(cards("13m5p7s9m2s4s6p8p1p3p5s7m9p"), wild), wild);
  }
  EXPECT_EQ(policy.chooseDiscard({}, 0), 0);
  // Ties are broken by the seed and the cards alone: the order the bot holds them in,
  // or a bot started again, changes nothing.
  std::vector<BYTE> tied = cards("19m19s19p5m5s5p2m8s4p6p");
  const BYTE first = policy.chooseDiscard(tied, 0);
  std::reverse(tied.begin(), tied.end());
  EXPECT_EQ(BotPolicy(1).chooseDiscard(tied, 0), first);
}

TEST(BotPolicyTest, ClaimsWinsDeclaresStartUpAndTakesPungsOnlyWhileNotReady) {
  const BotPolicy policy(1);
  const BYTE five = cards("5m")[0];
  const std::vector<BYTE> notReady = cards("55m19s19p258m258s3p");
  const std::vector<BYTE> ready = cards("55m123s456p789p12m");  // waits on 3m
  struct Case {
    dword mask;
    const std::vector<BYTE>* hand;
    dword code;
  } cases[] = {
      {Zelmo::kActHu | Zelmo::kActPung, &ready, Zelmo::kActHu},
      {Zelmo::kActHuOther, &notReady, Zelmo::kActHu},
      {Zelmo::kActKong | Zelmo::kActPung, &notReady, Zelmo::kActKong},
      {Zelmo::kActPung, &notReady, Zelmo::kActPung},
      {Zelmo::kActPung, &ready, 0},
      {Zelmo::kActChowLow, &notReady, 0},
      {0, &notReady, 0},
  };
  for (const Case& c : cases) {
    const Answer a = policy.answerClaim(c.mask, five, *c.hand, 0);
    EXPECT_EQ(a.code, c.code) << std::hex << c.mask;
  }
}

TEST(BotPolicyTest, OwnTurnWinsOrNamesTheKongCard) {
  const BotPolicy policy(1);
  const std::vector<BYTE> four = cards("2222m19s19p358m3p7s");
  EXPECT_EQ(policy.answerTurn(Zelmo::kActHu | Zelmo::kActKong, four, {}, 0).code, Zelmo::kActHu);
  const Answer kong = policy.answerTurn(Zelmo::kActKong, four, {}, 0);
  EXPECT_EQ(kong.code, Zelmo::kActKong);
  EXPECT_EQ(kong.card, cards("2m")[0]);
  const Answer added = policy.answerTurn(Zelmo::kActKong, cards("7s19s19p258m3p"), cards("7s"), 0);
  EXPECT_EQ(added.card, cards("7s")[0]);
  EXPECT_EQ(policy.answerTurn(0, four, {}, 0).code, 0u);
}

TEST(BotOptionsTest, ParsesARoomToCreateOrJoinAndRefusesBadLines) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  } cases[] = {
      {{"--account", "a", "--password", "p", "--create", "1:12", "--server", "127.0.0.1:9000", "--delay", "5"}, true},
      {{"--account", "a", "--password", "p", "--join", "110001", "--rooms", "2", "--seed", "9"}, true},
      {{"--account", "a", "--password", "p"}, false},                                        // neither
      {{"--account", "a", "--password", "p", "--join", "1", "--create", "0:2"}, false},       // both
      {{"--account", "a", "--password", "p", "--join", "12x"}, false},
      {{"--account", "a", "--password", "p", "--join", "1", "--server", "host"}, false},      // no port
      {{"--account", "a", "--password", "p", "--join", "1", "--server", "h:70000"}, false},
      {{"--account", "a", "--password", "p", "--join", "1", "--rooms", "0"}, false},
      {{"--password", "p", "--join", "1"}, false},                                           // no account
      {{"--account", "a", "--password", "p", "--join", "1", "--what"}, false},
      {{"--account", "a", "--password", "p", "--join"}, false},
      {{"--account", "a", "--password", "p", "--create", "0:12", "--tables", "3", "--first-table", "7"}, true},
      {{"--account", "a", "--password", "p", "--join", "110001", "--tables", "3"}, false},  // tables create
      {{"--account", "a", "--password", "p", "--create", "0:12", "--tables", "0"}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> all = {"kivmj-bot"};
    all.insert(all.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    bot::BotOptions options;
    std::string error;
    EXPECT_EQ(bot::parseBotOptions(static_cast<int>(argv.size()), argv.data(), options, error), c.ok)
        << all.size() << " " << error;
  }
  bot::BotOptions options;
  std::string error;
  std::vector<std::string> line = {"kivmj-bot", "--account", "a", "--password", "p", "--create", "1:12",
                                   "--server", "127.0.0.1:9000"};
  std::vector<char*> argv;
  for (std::string& a : line) argv.push_back(a.data());
  ASSERT_TRUE(bot::parseBotOptions(static_cast<int>(argv.size()), argv.data(), options, error));
  EXPECT_TRUE(options.create);
  EXPECT_EQ(options.playIndex, 1);
  EXPECT_EQ(options.ruleBits, 12u);
  EXPECT_EQ(options.port, 9000);
  EXPECT_EQ(options.nickname, "a");
}

}  // namespace
}  // namespace bottest

TEST(BotTablesTest, EachSeatPlaysItsOwnAccountPasswordAndSeed) {
  bot::BotOptions common;
  common.account = "WeiXinload";
  common.password = "load";
  common.seed = 100;
  common.create = true;
  common.rooms = 3;
  common.tables = 5;
  const bot::BotOptions creator = bot::BotTables::seatOptions(common, 7, 0, 0);
  EXPECT_EQ(creator.account, "WeiXinload7x0");
  EXPECT_EQ(creator.password, "load-7-0");
  EXPECT_EQ(creator.nickname, "WeiXinload7x0");
  EXPECT_EQ(creator.seed, 128u);
  EXPECT_TRUE(creator.create);
  EXPECT_EQ(creator.rooms, 3);
  EXPECT_EQ(creator.tables, 0);  // a single player
  const bot::BotOptions guest = bot::BotTables::seatOptions(common, 7, 3, 110042);
  EXPECT_EQ(guest.account, "WeiXinload7x3");
  EXPECT_EQ(guest.password, "load-7-3");
  EXPECT_EQ(guest.seed, 131u);
  EXPECT_FALSE(guest.create);
  EXPECT_EQ(guest.roomNumber, 110042u);
  EXPECT_EQ(guest.rooms, 1);  // a guest plays the one room it joins
}
