// Network kernel speed: cipher throughput (encipher + decipher of one packet) with its
// two anchors measured in the same run and shown on the same line: a plain copy of the
// same bytes, and the serial key chain alone (the XOR-and-step over the packet's words
// in its fastest form, which no cipher of this design can beat). of_chain is the round
// trip's speed over the chain's. Then the cost of one frame's poll with 8 idle
// connected sockets.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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

// Bytes per second of fn over bytesPerCall bytes, timed over enough calls for ~20 ms.
template <typename Fn>
double bytesPerSecond(int64_t bytesPerCall, Fn&& fn) {
  using Clock = std::chrono::steady_clock;
  int64_t calls = 16;
  while (true) {
    const auto start = Clock::now();
    for (int64_t i = 0; i < calls; ++i) fn();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (seconds > 0.02) return static_cast<double>(calls * bytesPerCall) / seconds;
    calls *= 4;
  }
}

// The key chain alone over the words of a packet of the given size (from offset 4),
// in its fastest serial form, the one the cipher runs: the key mask folded onto the
// data, and the two 16-bit halves as the independent chains they are (the low half of
// a key comes from the low half of the word before it alone, the high from the high).
uint32_t keyChain(const CipherKeyStep& step, const uint8_t* packet, int size, uint32_t key) {
  const uint32_t unmasked = key ^ step.keyMask;
  uint32_t lo = unmasked & 0xFFFFu, hi = unmasked >> 16;
  for (int at = 4; at + 4 <= size; at += 4) {
    const uint32_t data = wire::readU32(packet + at) ^ step.keyMask;
    lo = step.half((data & 0xFFFFu) ^ lo);
    hi = step.half((data >> 16) ^ hi);
  }
  return (lo | hi << 16) ^ step.keyMask;
}

// A vector whose data starts 2 KB (mod 4 KB) away from the given address. A copy whose
// destination lies a few bytes past a 4 KB alias of its source takes the processor's
// slow path (30 times slower here); two vectors allocated one after the other can land
// on it by their sizes alone, so the bench's payloads are placed clear of it.
struct Placed {
  std::vector<uint8_t> storage;
  uint8_t* data;
  Placed(size_t size, const uint8_t* apart, uint8_t fill) : storage(size + 4096, fill) {
    const auto base = reinterpret_cast<uintptr_t>(storage.data());
    const auto want = (reinterpret_cast<uintptr_t>(apart) + 2048) % 4096;
    data = storage.data() + (want + 4096 - base % 4096) % 4096;
  }
};

void BM_CipherRoundTrip(benchmark::State& state) {
  const int payload = static_cast<int>(state.range(0));
  ClientSessionCipher client(constants());
  ServerSessionCipher server(constants());
  std::vector<uint8_t> buffer(SOCKET_TCP_BUFFER + 8);
  const Placed plain(static_cast<size_t>(payload), buffer.data() + 8, 0x5A);
  // The first packet fixes the key for both sides.
  int n = framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), 1, 1, nullptr, 0);
  n = client.encipherToServer(buffer.data(), n, static_cast<int>(buffer.size()), 1);
  server.decipherFromClient(buffer.data(), n, static_cast<int>(buffer.size()));
  auto roundTrip = [&] {
    n = framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), 3, 1, plain.data, payload);
    n = server.encipherToClient(buffer.data(), n, static_cast<int>(buffer.size()));
    n = client.decipherFromServer(buffer.data(), n, static_cast<int>(buffer.size()));
    benchmark::DoNotOptimize(n);
  };
  for (auto _ : state) roundTrip();
  state.SetBytesProcessed(state.iterations() * payload);
  if (n != payload + 8) state.SkipWithError("the round trip did not give the packet back");

  // Anchors from this run: the chain once over the packet (deciphering does not
  // wait on its chain, enciphering does), and a copy of the same bytes. Each figure is
  // the best of five, taken in turns, so that a burst of load on the machine does not
  // fall on one figure alone.
  const CipherKeyStep step(constants());
  uint32_t key = 1;
  const Placed copy(buffer.size(), buffer.data(), 0);
  double cipher = 0, chain = 0, memcpyRate = 0;
  for (int round = 0; round < 5; ++round) {
    cipher = std::max(cipher, bytesPerSecond(payload, roundTrip));
    chain = std::max(chain, bytesPerSecond(payload, [&] {
                       key = keyChain(step, buffer.data(), payload + 8, key);
                       benchmark::DoNotOptimize(key);
                     }));
    memcpyRate = std::max(memcpyRate, bytesPerSecond(payload, [&] {
                            std::memcpy(copy.data, buffer.data(), static_cast<size_t>(payload) + 8);
                            benchmark::ClobberMemory();
                          }));
  }
  // Each half alone, on the same packet.
  n = framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), 3, 1, plain.data, payload);
  const int framed = n;
  std::vector<uint8_t> enciphered(buffer.size());
  const double encipherRate = bytesPerSecond(payload, [&] {
    n = server.encipherToClient(buffer.data(), framed, static_cast<int>(buffer.size()));
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  });
  std::memcpy(enciphered.data(), buffer.data(), static_cast<size_t>(n));
  const int wireSize = n;
  CipherDecoder decoder(constants());
  const double decipherRate = bytesPerSecond(payload, [&] {
    std::memcpy(buffer.data(), enciphered.data(), static_cast<size_t>(wireSize));
    benchmark::DoNotOptimize(decoder.decipher(buffer.data(), wireSize, static_cast<int>(buffer.size())));
  });
  state.counters["encipher_MBps"] = encipherRate / 1e6;
  state.counters["decipher_MBps"] = decipherRate / 1e6;
  state.counters["chain_MBps"] = chain / 1e6;
  state.counters["memcpy_MBps"] = memcpyRate / 1e6;
  state.counters["of_chain"] = cipher / chain;
  state.counters["of_memcpy"] = cipher / memcpyRate;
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
