// Network kernel speed: cipher throughput (encipher + decipher of one packet) beside a
// plain copy of the same bytes, and the cost of one frame's poll with 8 idle
// connected sockets.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "GameLib/GameNet/CSocket.h"
#include "GameLib/Kernel/network/NetCipher.h"
#include "GameLib/Kernel/network/codec/PacketCipher.h"
#include "GameLib/Kernel/network/codec/PacketFrame.h"
#include "engine/core/director.h"

namespace {

// The static makes the load run once, before the first netCipher() is returned. The path is
// relative, so the working directory decides which file is read.
const CipherConstants& constants() {
  static bool loaded = loadNetCipherFile("config/cipher.json");
  (void)loaded;
  return netCipher();
}

void BM_CipherRoundTrip(benchmark::State& state) {
  const int payload = static_cast<int>(state.range(0));
  ClientSessionCipher client(constants());
  ServerSessionCipher server(constants());
  std::vector<uint8_t> plain(static_cast<size_t>(payload), 0x5A);
  // One buffer serves every step in place; n carries the current packet length from each call to
  // the next.
  std::vector<uint8_t> buffer(SOCKET_TCP_BUFFER + 8);
  // The first packet fixes the key for both sides.
  int n = framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), 1, 1, nullptr, 0);
  n = client.encipherToServer(buffer.data(), n, static_cast<int>(buffer.size()), 1);
  // The server has to take in this packet before it can encipher anything for the client. It
  // happens outside the loop and is not timed.
  server.decipherFromClient(buffer.data(), n, static_cast<int>(buffer.size()));
  for (auto _ : state) {
    // The packet is framed anew each round because the ciphers work in the same buffer, so framing
    // is part of the measured time.
    n = framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), 3, 1, plain.data(), payload);
    n = server.encipherToClient(buffer.data(), n, static_cast<int>(buffer.size()));
    n = client.decipherFromServer(buffer.data(), n, static_cast<int>(buffer.size()));
    benchmark::DoNotOptimize(n);
  }
  // Counts the payload once per round trip, although it is both enciphered and deciphered.
  state.SetBytesProcessed(state.iterations() * payload);
}
BENCHMARK(BM_CipherRoundTrip)->Arg(64)->Arg(1024)->Arg(16384);

void BM_MemcpySameBytes(benchmark::State& state) {
  const size_t payload = static_cast<size_t>(state.range(0));
  // With Arg(64), 72 bytes are copied but 64 are counted below.
  std::vector<uint8_t> from(payload + 8, 0x5A), to(payload + 8);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), payload + 8);
    benchmark::DoNotOptimize(to.data());
    // Together with DoNotOptimize this forces the copy to reach memory; otherwise the compiler
    // could drop it.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(payload));
}
BENCHMARK(BM_MemcpySameBytes)->Arg(64)->Arg(1024)->Arg(16384);

void BM_FramePollEightIdleSockets(benchmark::State& state) {
  engine::Director::resetForTests();
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so the system picks a free one; getsockname then reports it for the
  // connects.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(listener, 16);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  std::vector<std::unique_ptr<CSocket>> sockets;
  std::vector<int> accepted;
  for (int i = 0; i < 8; ++i) {
    sockets.push_back(std::make_unique<CSocket>());
    sockets.back()->connect("127.0.0.1", ntohs(address.sin_port));
    accepted.push_back(::accept(listener, nullptr, nullptr));
  }
  // Gives the sockets frames in which to notice their connection before they are counted.
  for (int frame = 0; frame < 100; ++frame) engine::Director::getInstance()->step(1.0f / 60.0f);
  int alive = 0;
  for (auto& s : sockets) alive += s->isAlive() ? 1 : 0;
  // After this call the timed loop runs no iteration, but the closing code below still does.
  if (alive != 8) state.SkipWithError("sockets did not connect");
  for (auto _ : state) engine::Director::getInstance()->step(1.0f / 60.0f);
  sockets.clear();
  for (int fd : accepted) ::close(fd);
  ::close(listener);
}
BENCHMARK(BM_FramePollEightIdleSockets);

}  // namespace

BENCHMARK_MAIN();
