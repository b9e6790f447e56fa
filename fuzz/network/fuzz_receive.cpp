// Random chunks into the receive path: the stream cutter with the client's decipher
// direction, the chunk sizes taken from the input. Runs from the repository root
// (the cipher file); without it the all-zero constants still exercise every check.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GameLib/Kernel/network/codec/CipherConstants.h"
#include "GameLib/Kernel/network/codec/PacketCipher.h"
#include "GameLib/Kernel/network/codec/PacketFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CipherConstants constants = [] {
    CipherConstants c;
    std::string error;
    CipherConstants::fromFile("config/cipher.json", c, error);
    return c;
  }();
  ClientSessionCipher client(constants);
  ServerSessionCipher server(constants);
  PacketCutter clientSide, serverSide;
  std::vector<ReceivedPacket> packets;
  size_t at = 0;
  while (at < size) {
    size_t chunk = 1 + (data[at] % 64) * 37;
    ++at;
    if (chunk > size - at) chunk = size - at;
    clientSide.feed(data + at, static_cast<int>(chunk),
                    [&](uint8_t* p, int n, int cap) { return client.decipherFromServer(p, n, cap); }, packets);
    serverSide.feed(data + at, static_cast<int>(chunk),
                    [&](uint8_t* p, int n, int cap) {
                      int plain = server.decipherFromClient(p, n, cap);
                      return plain;
                    },
                    packets);
    at += chunk;
    packets.clear();
  }
  return 0;
}
