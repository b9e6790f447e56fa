// The bot's table options (chat, vote, position) and its chat: phrases chosen from the
// seed alone, sent in the chat list's form, and talks of others read back to printable
// text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameLib/Game/Script/ScriptData.h"
#include "bot/BotChat.h"
#include "bot/BotOptions.h"

namespace bottest {
namespace {

bool parse(std::vector<std::string> args, bot::BotOptions& options) {
  // Puts the program name and the required options in front, so that each test lists only the
  // options it is about. args is taken by value because argv needs writable strings that live
  // until the parser returns.
  args.insert(args.begin(), {"kivmj-bot", "--account", "a", "--password", "p", "--join", "110001"});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::string error;
  return bot::parseBotOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(BotTableOptionsTest, ChatVoteAndPositionOptions) {
  bot::BotOptions plain;
  ASSERT_TRUE(parse({}, plain));
  EXPECT_EQ(plain.chatEvery, 0);
  EXPECT_EQ(plain.vote, bot::BotOptions::VoteAnswer::Agree);
  EXPECT_EQ(plain.gps, "");
  EXPECT_EQ(plain.assetsDir, "assets");

  bot::BotOptions set;
  ASSERT_TRUE(parse({"--chat", "4", "--vote", "ignore", "--gps", "113.02,-28.2", "--assets", "a/b"}, set));
  EXPECT_EQ(set.chatEvery, 4);
  EXPECT_EQ(set.vote, bot::BotOptions::VoteAnswer::Ignore);
  EXPECT_EQ(set.gps, "113.02,-28.2");
  EXPECT_EQ(set.assetsDir, "a/b");
  // The same options object is parsed into again, so the answer must change from Ignore to Refuse.
  ASSERT_TRUE(parse({"--vote", "refuse"}, set));
  EXPECT_EQ(set.vote, bot::BotOptions::VoteAnswer::Refuse);

  // Each entry has a single fault. For --gps these are a missing second number, a wrong separator,
  // a first number out of range (190), a second one out of range (91), a third number and an empty
  // first one.
  const std::vector<std::vector<std::string>> bad = {
      {"--chat", "-1"}, {"--chat", "x"}, {"--vote", "maybe"}, {"--gps", "113.0"}, {"--gps", "113.0;28.2"},
      {"--gps", "190,28"}, {"--gps", "113,91"}, {"--gps", "113,28,1"}, {"--gps", ",28"}, {"--assets", ""}};
  for (const auto& args : bad) {
    bot::BotOptions options;
    EXPECT_FALSE(parse(args, options)) << args[0] << " " << args[1];
  }
}

constexpr const char* kValueFile = "assets/GameZelmo/xml/ScriptValueStr.xml";

TEST(BotChatTest, PhrasesComeFromTheSeedAloneInTheChatListsForm) {
  ScriptDataManager::clear();
  bot::BotChat first(7, 3), second(7, 3), other(8, 3);
  ASSERT_TRUE(first.loadPhrases(kValueFile));
  ASSERT_TRUE(second.loadPhrases(kValueFile));
  ASSERT_TRUE(other.loadPhrases(kValueFile));
  std::vector<int> a, b, c;
  // The three bots draw in turn within one loop. If they shared a random source, first and second
  // would get different numbers in spite of their equal seed.
  for (int i = 0; i < 60; ++i) a.push_back(first.nextPhrase()), b.push_back(second.nextPhrase()), c.push_back(other.nextPhrase());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  int said = 0;
  for (int phrase : a) {
    // A result of -1 means that the bot says nothing this time; 0 to 9 is the index of a phrase.
    EXPECT_GE(phrase, -1);
    EXPECT_LT(phrase, 10);
    said += phrase >= 0 ? 1 : 0;
  }
  // With a setting of 3, 60 draws should give about 60 / 3 = 20 phrases. The limits are wide
  // because only the rough rate matters, and the fixed seed gives the same count on every run.
  EXPECT_GT(said, 5);   // about one in three
  EXPECT_LT(said, 40);

  const CMD_GR_C_TableTalk talk = first.phraseTalk(3, 1, 2);
  EXPECT_EQ(talk.cbType, 2);
  EXPECT_EQ(talk.cbChairID, 2);
  const dword clipSize = talk.iTalkSize;  // a packed field, copied before comparing
  EXPECT_EQ(clipSize, 0u);
  // The string is the sound file, a colon and the words. Phrase indexes count from 0 and the file
  // names from 1, so phrase 3 is fix_msg_4.
  EXPECT_EQ(std::string(talk.strString), "GameZelmo/sound/putong/man/fix_msg_4.mp3:大家好，很高兴见到各位");

  // A setting of 0 keeps the bot silent even though its phrases are loaded.
  bot::BotChat silent(7, 0);
  ASSERT_TRUE(silent.loadPhrases(kValueFile));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(silent.nextPhrase(), -1);
  // Here the setting does allow talk, so the -1 below comes from having no phrases to choose from.
  bot::BotChat noWords(7, 1);
  EXPECT_FALSE(noWords.loadPhrases("assets/no/such/file.xml"));
  EXPECT_EQ(noWords.nextPhrase(), -1);
}

TEST(BotChatTest, HeardTalksAreReadToOnePrintableLine) {
  CMD_GR_C_TableTalk talk;
  std::memset(&talk, 0, sizeof talk);
  talk.cbType = 2;
  talk.cbChairID = 1;
  // The sound path up to the colon is dropped, and the line break becomes a question mark so that
  // the talk stays on one line: "hi\nthere" is read as "hi?there".
  std::strcpy(talk.strString, "GameZelmo/sound/putong/man/fix_msg_1.mp3:hi\nthere");
  bot::HeardTalk heard;
  ASSERT_TRUE(bot::BotChat::readHeard(&talk, sizeof talk, heard));
  EXPECT_EQ(heard.chair, 1);
  EXPECT_EQ(heard.type, 2);
  EXPECT_EQ(heard.text, "hi?there");
  talk.cbType = 1;
  // Fills the whole array, so the reader has to stop at the array's size. Text without a colon is
  // kept in full.
  std::memset(talk.strString, 'x', sizeof talk.strString);  // no terminator
  ASSERT_TRUE(bot::BotChat::readHeard(&talk, sizeof talk, heard));
  EXPECT_EQ(heard.text, std::string(sizeof talk.strString, 'x'));
  // A type that is not read as a talk is refused, even though the size is right.
  talk.cbType = 4;
  EXPECT_FALSE(bot::BotChat::readHeard(&talk, sizeof talk, heard));
  EXPECT_FALSE(bot::BotChat::readHeard(&talk, 100, heard));
}

}  // namespace
}  // namespace bottest
