// Server building blocks: text conversion, hashing, the PNG writer, the settings file
// and the command line.
#include <gtest/gtest.h>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "server/app/ServerOptions.h"
#include "server/core/GbkText.h"
#include "server/core/PngImage.h"
#include "server/core/ServerConfig.h"
#include "server/core/Sha256.h"
#include "server/http/HttpMessage.h"

using namespace server;

TEST(ServerCoreTest, GbkRoundTripAndFieldCuts) {
  std::string gbk = utf8ToGbk("小明abc");
  EXPECT_EQ(gbk.size(), 7u);
  EXPECT_EQ(gbkToUtf8(gbk), "小明abc");
  EXPECT_EQ(utf8ToGbk("a\xFF" "b"), "a?b");  // invalid UTF-8 becomes '?'

  char field[4];
  wire::copyTextField(field, utf8ToGbk("小明"), wire::TextEncoding::Gbk);  // 4 bytes of GBK do not fit with a terminator
  EXPECT_EQ(std::string(field), utf8ToGbk("小"));
  char raw[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(wire::fieldText(raw, sizeof(raw)), "abcd");
}

TEST(ServerCoreTest, Sha256KnownVectorsAndSaltedHashes) {
  auto empty = sha256("", 0);
  EXPECT_EQ(toHex(empty.data(), empty.size()), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  std::string abc = "abc";
  auto d = sha256(abc.data(), abc.size());
  EXPECT_EQ(toHex(d.data(), d.size()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  std::string longer(1000, 'a');
  auto l = sha256(longer.data(), longer.size());
  EXPECT_EQ(toHex(l.data(), l.size()), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
  EXPECT_NE(hashPassword("s1", "pw"), hashPassword("s2", "pw"));
  EXPECT_EQ(hashPassword("s1", "pw"), hashPassword("s1", "pw"));
  EXPECT_EQ(crc32(reinterpret_cast<const uint8_t*>("123456789"), 9), 0xCBF43926u);
}

TEST(ServerCoreTest, RandomHexIsFreshHexOfTheAskedLength) {
  std::string a = randomHex(24), b = randomHex(24);
  EXPECT_EQ(a.size(), 48u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos) << a;
  EXPECT_NE(a, b);  // two tokens in a row never repeat
  EXPECT_EQ(randomHex(0), "");
}

TEST(ServerCoreTest, PngHasSignatureHeaderAndStoredBlocks) {
  std::vector<uint8_t> png = headImage("user", 300);  // rows exceed one stored block
  ASSERT_GT(png.size(), 300u * 300u * 3u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
  EXPECT_EQ(headImage("user", 8), headImage("user", 8));
  EXPECT_NE(headImage("user", 8), headImage("other", 8));
}

TEST(ServerCoreTest, SettingsFileAndCommandLine) {
  ServerConfig config;
  ASSERT_TRUE(config.loadFile("config/server.xml"));
  EXPECT_EQ(config.loginPort, 8600);
  EXPECT_EQ(config.httpPort, 8090);
  ASSERT_FALSE(config.gameServers.empty());
  EXPECT_EQ(config.gameServers[0].kind, 308);
  EXPECT_FALSE(config.oauthSecret.empty());
  ServerConfig broken;
  EXPECT_FALSE(broken.loadText("<server><login", "inline"));

  const char* argv[] = {"kivmj-server", "--login-port", "0", "--http-port", "1234", "--db", ":memory:", "--seed"};
  ServerOptions options;
  std::string error;
  ASSERT_TRUE(parseServerOptions(8, const_cast<char**>(argv), options, error));
  EXPECT_EQ(options.loginPort, 0);
  EXPECT_EQ(options.httpPort, 1234);
  EXPECT_EQ(options.dbPath, ":memory:");
  EXPECT_TRUE(options.seed);
  const char* bad[] = {"kivmj-server", "--login-port", "70000"};
  EXPECT_FALSE(parseServerOptions(3, const_cast<char**>(bad), options, error));
  const char* unknown[] = {"kivmj-server", "--frobnicate"};
  EXPECT_FALSE(parseServerOptions(2, const_cast<char**>(unknown), options, error));
}

TEST(ServerCoreTest, HttpQueryDecoding) {
  auto q = parseQuery("a=1&b=x%20y&c=&d&a=2");
  EXPECT_EQ(q["a"], "1");
  EXPECT_EQ(q["b"], "x y");
  EXPECT_EQ(q["c"], "");
  EXPECT_TRUE(q.count("d"));
  EXPECT_EQ(jsonString("a\"b\n"), "\"a\\\"b\\u000a\"");
}
