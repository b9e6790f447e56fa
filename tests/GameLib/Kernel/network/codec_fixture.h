// Shared helpers of the codec tests: the shipped constants and packet builders.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameLib/Kernel/network/codec/CipherConstants.h"
#include "GameLib/Kernel/network/codec/PacketCipher.h"
#include "GameLib/Kernel/network/codec/PacketFrame.h"

// Loaded once, on the first call, and shared by reference afterwards. The path is relative, so the
// tests must run from the directory that contains config; a failed load is reported in the test
// that calls first.
inline const CipherConstants& shippedCipher() {
  static CipherConstants constants = [] {
    CipherConstants c;
    std::string error;
    EXPECT_TRUE(CipherConstants::fromFile("config/cipher.json", c, error)) << error;
    return c;
  }();
  return constants;
}

// One packet as it leaves the given encoder (with the clear key when first).
inline std::vector<uint8_t> wirePacket(ClientSessionCipher& cipher, word mainCmd, word subCmd,
                                       const std::vector<uint8_t>& payload, uint32_t clock = 1234) {
  // Framing and enciphering both work in this one buffer, so it starts at full capacity and not at
  // the payload's size.
  std::vector<uint8_t> buffer(SOCKET_TCP_BUFFER + 8);
  int n = framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), mainCmd, subCmd, payload.data(),
                           static_cast<int>(payload.size()));
  // The length is taken again because enciphering may change it, as when the first packet also
  // carries the key. The cipher keeps session state, so packets must be built in the order they
  // are to be read.
  n = cipher.encipherToServer(buffer.data(), n, static_cast<int>(buffer.size()), clock);
  buffer.resize(static_cast<size_t>(n));
  return buffer;
}

inline std::vector<uint8_t> serverPacket(ServerSessionCipher& cipher, word mainCmd, word subCmd,
                                         const std::vector<uint8_t>& payload) {
  // Framed by hand so that a payload up to the header's largest size can be sent
  // (the framer keeps the room a client's first packet needs).
  std::vector<uint8_t> buffer(SOCKET_TCP_BUFFER + 8);
  TCP_Head head{};
  head.TCPInfo.wPacketSize = static_cast<word>(TCP_HEAD_SIZE + payload.size());
  head.CommandInfo.wMainCmdID = mainCmd;
  head.CommandInfo.wSubCmdID = subCmd;
  wire::writeTcpHead(buffer.data(), head);
  if (!payload.empty()) std::memcpy(buffer.data() + TCP_HEAD_SIZE, payload.data(), payload.size());
  int n = static_cast<int>(TCP_HEAD_SIZE + payload.size());
  n = cipher.encipherToClient(buffer.data(), n, static_cast<int>(buffer.size()));
  buffer.resize(static_cast<size_t>(n));
  return buffer;
}
