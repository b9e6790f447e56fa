// Network kernel speed: cipher throughput (encipher + decipher of one packet) with its
// two anchors measured in the same run and shown on the same line: a plain copy of the
// same bytes, and the serial key chain alone (the XOR-and-step over the packet's words,
// which no cipher of this design can beat). Then the cost of one frame's poll with 8
// idle connected sockets.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "GameLib/GameNet/CSocket.h"
#include "GameLib/Kernel/network/NetCipher.h"
#include "GameLib/Kernel/network/codec/PacketCipher.h"
#include "GameLib/Kernel/network/codec/PacketFrame.h"
#include "engine/core/director.h"

namespace {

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
// with the key mask folded onto the data as the cipher does: XOR, then the step.
uint32_t keyChain(const CipherKeyStep& step, const uint8_t* packet, int size, uint32_t key) {
  uint32_t unmasked = key ^ step.keyMask;
  for (int at = 4; at + 4 <= size; at += 4) unmasked = step.unmasked((wire::readU32(packet + at) ^ step.keyMask) ^ unmasked);
  return unmasked ^ step.keyMask;
}

void BM_CipherRoundTrip(benchmark::State& state) {
  const int payload = static_cast<int>(state.range(0));
  ClientSessionCipher client(constants());
  ServerSessionCipher server(constants());
  std::vector<uint8_t> plain(static_cast<size_t>(payload), 0x5A);
  std::vector<uint8_t> buffer(SOCKET_TCP_BUFFER + 8);
  // The first packet fixes the key for both sides.
  int n = framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), 1, 1, nullptr, 0);
  n = client.encipherToServer(buffer.data(), n, static_cast<int>(buffer.size()), 1);
  server.decipherFromClient(buffer.data(), n, static_cast<int>(buffer.size()));
  auto roundTrip = [&] {
    n = framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), 3, 1, plain.data(), payload);
    n = server.encipherToClient(buffer.data(), n, static_cast<int>(buffer.size()));
    n = client.decipherFromServer(buffer.data(), n, static_cast<int>(buffer.size()));
    benchmark::DoNotOptimize(n);
  };
  for (auto _ : state) roundTrip();
  state.SetBytesProcessed(state.iterations() * payload);

  // Anchors from this run: the chain once over the packet (deciphering does not
  // wait on its chain, enciphering does), and a copy of the same bytes.
  const double cipher = bytesPerSecond(payload, roundTrip);
  const CipherKeyStep step(constants());
  uint32_t key = 1;
  const double chain = bytesPerSecond(payload, [&] {
    key = keyChain(step, buffer.data(), payload + 8, key);
    benchmark::DoNotOptimize(key);
  });
  std::vector<uint8_t> copy(buffer.size());
  const double memcpyRate = bytesPerSecond(payload, [&] {
    std::memcpy(copy.data(), buffer.data(), static_cast<size_t>(payload) + 8);
    benchmark::ClobberMemory();
  });
  // Each half alone, on the same packet.
  n = framePlainPacket(buffer.data(), static_cast<int>(buffer.size()), 3, 1, plain.data(), payload);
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
  std::vector<uint8_t> from(payload + 8, 0x5A), to(payload + 8);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), payload + 8);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(payload));
}
BENCHMARK(BM_MemcpySameBytes)->Arg(64)->Arg(1024)->Arg(16384);

void BM_FramePollEightIdleSockets(benchmark::State& state) {
  engine::Director::resetForTests();
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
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
  for (int frame = 0; frame < 100; ++frame) engine::Director::getInstance()->step(1.0f / 60.0f);
  int alive = 0;
  for (auto& s : sockets) alive += s->isAlive() ? 1 : 0;
  if (alive != 8) state.SkipWithError("sockets did not connect");
  for (auto _ : state) engine::Director::getInstance()->step(1.0f / 60.0f);
  sockets.clear();
  for (int fd : accepted) ::close(fd);
  ::close(listener);
}
BENCHMARK(BM_FramePollEightIdleSockets);

}  // namespace

BENCHMARK_MAIN();
