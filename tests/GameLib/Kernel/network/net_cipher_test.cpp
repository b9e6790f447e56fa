/*
 * Checks that the cipher constants are loaded from the file named in the settings, that a bad file
 * is refused with a log line, and that a refusal leaves the loaded constants alone.
 */
#include "GameLib/Kernel/network/NetCipher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/log_capture.h"
#include "engine/platform/settings.h"

namespace {

TEST(NetCipher, LoadsTheFileNamedByTheSetting) {
  engine::LogCapture capture;
  const std::string bad = "/tmp/kiv_bad_cipher.json";
  // Two equal entries cannot map 256 byte values one to one, so no receive map could undo them.
  std::ofstream(bad) << R"({"send_map": [0, 0], "multiplier": 1, "addend": 1, "key_mask": 1})";
  engine::Settings::instance().set("CipherFile", bad);
  EXPECT_FALSE(loadNetCipher());
  EXPECT_TRUE(capture.contains("cipher file /tmp/kiv_bad_cipher.json"));
  engine::Settings::instance().set("CipherFile", "config/cipher.json");
  EXPECT_TRUE(loadNetCipher());
  EXPECT_TRUE(isNetCipherLoaded());
  for (int x = 0; x < 256; ++x) EXPECT_EQ(netCipher().recvMap[netCipher().sendMap[x]], x);
  // A later bad file keeps what was loaded.
  EXPECT_FALSE(loadNetCipherFile(bad));
  EXPECT_EQ(netCipher().recvMap[netCipher().sendMap[7]], 7);
  std::remove(bad.c_str());
}

}  // namespace
