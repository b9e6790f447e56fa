// Server building blocks: text conversion, digests, PNG images, the settings file
// and the command line.
#include <gtest/gtest.h>
#include <png.h>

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

TEST(ServerCoreTest, Sha256KnownVectors) {
  auto empty = sha256("", 0);
  EXPECT_EQ(toHex(empty.data(), empty.size()), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  std::string abc = "abc";
  auto d = sha256(abc.data(), abc.size());
  EXPECT_EQ(toHex(d.data(), d.size()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  std::string longer(1000, 'a');
  auto l = sha256(longer.data(), longer.size());
  EXPECT_EQ(toHex(l.data(), l.size()), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
  EXPECT_TRUE(sameText("abc", "abc"));
  EXPECT_FALSE(sameText("abc", "abd"));
  EXPECT_FALSE(sameText("abc", "abcd"));
}

TEST(ServerCoreTest, RandomHexIsFreshHexOfTheAskedLength) {
  std::string a = randomHex(24), b = randomHex(24);
  // The argument counts random bytes, and each gives two digits: 24 become 48.
  EXPECT_EQ(a.size(), 48u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos) << a;
  EXPECT_NE(a, b);  // two tokens in a row never repeat
  EXPECT_EQ(randomHex(0), "");
}

// Decodes a PNG back to RGB pixels with libpng; empty when it is not a valid PNG.
std::vector<uint8_t> decodeRgb(const std::vector<uint8_t>& png, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  width = int(image.width);
  height = int(image.height);
  return rgb;
}

TEST(ServerCoreTest, PngDecodesToTheSamePixels) {
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  std::vector<uint8_t> png = encodePng(3, 2, rgb);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  int w = 0, h = 0;
  EXPECT_EQ(decodeRgb(png, w, h), rgb);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_TRUE(encodePng(3, 2, std::vector<uint8_t>(5)).empty());  // too few pixels
  EXPECT_TRUE(encodePng(0, 2, {}).empty());
}

TEST(ServerCoreTest, HeadImageColoursComeFromTheKeysDigest) {
  std::vector<uint8_t> png = headImage("user", 300);
  int w = 0, h = 0;
  std::vector<uint8_t> rgb = decodeRgb(png, w, h);
  ASSERT_EQ(w, 300);
  ASSERT_EQ(h, 300);
  auto d = sha256("user", 4);
  const uint8_t* centre = &rgb[(150 * 300 + 150) * 3];
  EXPECT_EQ(centre[0], d[0]);
  EXPECT_EQ(centre[1], d[1]);
  EXPECT_EQ(centre[2], d[2]);
  EXPECT_EQ(rgb[0], uint8_t(200 + d[3] % 56));  // the corner is background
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

  // Admission and throttle limits are settings.
  ServerConfig limits;
  ASSERT_TRUE(limits.loadText("<server><login maxConnections='64' maxPerAddress='5' logonDeadlineMs='250'"
                              " shedMargin='3' packetsPerTurn='2' acceptBackoffMs='7'/>"
                              "<http maxConnections='9' maxPerAddress='4' requestDeadlineMs='300' headerLimit='2000'"
                              " bodyLimit='500' maxCodes='11' maxTokens='12'/>"
                              "<throttle slowAfter='1' delayMs='2' maxDelayMs='3' lockAfter='4' addressLockAfter='5'"
                              " lockSeconds='6' windowSeconds='7' registrations='8' registrationSeconds='9'"
                              " maxTracked='10'/><passwords iterations='20000' workers='3'/></server>",
                              "inline"));
  EXPECT_EQ(limits.maxConnections, 64);
  EXPECT_EQ(limits.loginAdmission.maxPerAddress, 5);
  EXPECT_EQ(limits.loginAdmission.deadlineMs, 250);
  EXPECT_EQ(limits.loginAdmission.shedMargin, 3);
  EXPECT_EQ(limits.packetsPerTurn, 2);
  EXPECT_EQ(limits.loginAdmission.acceptBackoffMs, 7);
  EXPECT_EQ(limits.httpAdmission.maxConnections, 9);
  EXPECT_EQ(limits.httpAdmission.maxPerAddress, 4);
  EXPECT_EQ(limits.httpAdmission.deadlineMs, 300);
  EXPECT_EQ(limits.httpHeaderLimit, 2000);
  EXPECT_EQ(limits.httpBodyLimit, 500);
  EXPECT_EQ(limits.maxCodes, 11);
  EXPECT_EQ(limits.maxTokens, 12);
  const ThrottleSetting& t = limits.throttle;
  EXPECT_EQ(std::vector<int>({t.slowAfter, t.delayMs, t.maxDelayMs, t.lockAfter, t.addressLockAfter, t.lockSeconds,
                              t.windowSeconds, t.registrations, t.registrationSeconds, t.maxTracked}),
            std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(limits.passwords.iterations, 20000);
  EXPECT_EQ(limits.passwords.workers, 3);
  EXPECT_EQ(config.passwords.iterations, 100000);  // the shipped file
  ServerConfig tooLow;  // below their least: the default iterations, no workers of its own
  ASSERT_TRUE(tooLow.loadText("<server><passwords iterations='0' workers='-2'/></server>", "inline"));
  EXPECT_EQ(tooLow.passwords.iterations, PasswordSetting().iterations);
  EXPECT_EQ(tooLow.passwords.workers, 0);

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

TEST(ServerCoreTest, DealSeedAndWallFileFromTheSettingsAndTheCommandLine) {
  ServerConfig plain;
  ASSERT_TRUE(plain.loadText("<server/>", "inline"));
  EXPECT_FALSE(plain.deals.seeded);
  EXPECT_TRUE(plain.deals.wallFile.empty());
  ServerConfig seeded;
  ASSERT_TRUE(seeded.loadText("<server><deals seed='18446744073709551615' wallFile='walls/a.txt'/></server>", "inline"));
  EXPECT_TRUE(seeded.deals.seeded);
  EXPECT_EQ(seeded.deals.seed, 18446744073709551615ull);
  EXPECT_EQ(seeded.deals.wallFile, "walls/a.txt");

  struct Case {
    std::vector<const char*> args;
    bool fixtures, dealSeeded;
    unsigned long long seed;
    const char* dbAfter;
  } cases[] = {
      {{"--seed"}, true, false, 0, "kivmj-server.db"},
      {{"--seed", "42"}, true, true, 42, "kivmj-server.db"},
      {{"--seed", "--db", "x.db"}, true, false, 0, "x.db"},  // the next option is no seed
      {{"--db", "y.db", "--seed", "7"}, true, true, 7, "y.db"},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv = {const_cast<char*>("kivmj-server")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    ServerOptions options;
    std::string error;
    ASSERT_TRUE(parseServerOptions(static_cast<int>(argv.size()), argv.data(), options, error)) << error;
    EXPECT_EQ(options.seed, c.fixtures);
    EXPECT_EQ(options.dealSeeded, c.dealSeeded);
    EXPECT_EQ(options.dealSeed, c.seed);
    EXPECT_EQ(options.dbPath, c.dbAfter);
  }
}

TEST(ServerCoreTest, RoomCardsOfNewAccountsFromTheSettingsAndTheCommandLine) {
  ServerConfig plain;
  ASSERT_TRUE(plain.loadText("<server/>", "inline"));
  EXPECT_EQ(plain.newAccountCards, 0);
  ServerConfig given;
  ASSERT_TRUE(given.loadText("<server><registration cards='20'/></server>", "inline"));
  EXPECT_EQ(given.newAccountCards, 20);
  ServerConfig negative;
  ASSERT_TRUE(negative.loadText("<server><registration cards='-5'/></server>", "inline"));
  EXPECT_EQ(negative.newAccountCards, 0);

  struct Case {
    std::vector<const char*> args;
    bool ok;
    long long cards;
  } cases[] = {
      {{}, true, -1},
      {{"--new-account-cards", "7"}, true, 7},
      {{"--new-account-cards", "0"}, true, 0},
      {{"--new-account-cards"}, false, -1},
      {{"--new-account-cards", "-1"}, false, -1},
      {{"--new-account-cards", "9999999999"}, false, -1},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv = {const_cast<char*>("kivmj-server")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    ServerOptions options;
    std::string error;
    EXPECT_EQ(parseServerOptions(static_cast<int>(argv.size()), argv.data(), options, error), c.ok) << error;
    if (c.ok) {
      EXPECT_EQ(options.newAccountCards, c.cards);
    }
  }
}

TEST(ServerCoreTest, HttpQueryDecoding) {
  auto q = parseQuery("a=1&b=x%20y&c=&d&a=2");
  // The key appears twice and the first value wins.
  EXPECT_EQ(q["a"], "1");
  EXPECT_EQ(q["b"], "x y");
  EXPECT_EQ(q["c"], "");
  // A name without "=" is still present, which count() shows without inserting it as q["d"] would.
  EXPECT_TRUE(q.count("d"));
  EXPECT_EQ(jsonString("a\"b\n"), "\"a\\\"b\\u000a\"");
}

TEST(ServerCoreTest, RememberedCredentialsAndTheLogLevelAreSettingsAndTheLevelAnOption) {
  ServerConfig defaults;
  ASSERT_TRUE(defaults.loadText("<server/>", "inline"));
  EXPECT_EQ(defaults.passwords.cacheSeconds, 900);
  EXPECT_EQ(defaults.passwords.cacheEntries, 65536);
  EXPECT_EQ(defaults.logLevel, "info");
  ServerConfig set;
  ASSERT_TRUE(set.loadText("<server><passwords cacheSeconds='0' cacheEntries='12'/><log level='debug'/></server>",
                           "inline"));
  EXPECT_EQ(set.passwords.cacheSeconds, 0);
  EXPECT_EQ(set.passwords.cacheEntries, 12);
  EXPECT_EQ(set.logLevel, "debug");
  ServerConfig unknownLevel;
  ASSERT_TRUE(unknownLevel.loadText("<server><log level='loud'/></server>", "inline"));
  EXPECT_EQ(unknownLevel.logLevel, "info");  // kept

  struct Case {
    const char* value;
    bool ok;
  } cases[] = {{"debug", true}, {"info", true}, {"error", true}, {"DEBUG", false}, {"", false}};
  for (const Case& c : cases) {
    const char* argv[] = {"kivmj-server", "--log-level", c.value};
    ServerOptions options;
    std::string error;
    EXPECT_EQ(parseServerOptions(3, const_cast<char**>(argv), options, error), c.ok) << c.value;
    if (c.ok) {
      EXPECT_EQ(options.logLevel, c.value);
    }
  }
  const char* missing[] = {"kivmj-server", "--log-level"};
  ServerOptions options;
  std::string error;
  EXPECT_FALSE(parseServerOptions(2, const_cast<char**>(missing), options, error));
}
