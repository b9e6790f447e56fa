// Random chunks into the socket engine's own receive entry, CSocketEngine::onSocketData,
// so that its whole path runs: remnant join, cutting, decipher, the keep-alive answer,
// delivery to the sink and the close after an overflow or a refused packet.
// The engine is never connected: the keep-alive answer fails to send and a close only
// starts a fresh connection state (cutter and cipher), which is all the receive path
// depends on. A bad header closes a live connection only, so here the stream goes on.
//
// The input is a list of operations that build the server's byte stream:
//   packet:  a main/sub command and a payload, enciphered as the server would (a
//            mirror encoder that follows the engine's receive direction); payload
//            bytes the input lacks are zero;
//   damaged: the same with one byte changed afterwards (checksum or header trouble);
//   raw:     bytes copied as they are;
//   flush:   the bytes built so far go to onSocketData in chunks whose sizes come from
//            the input.
// The first two bytes decide, two bits per delivered packet, what the sink does:
// accept, refuse (the engine closes), or close the engine itself and accept.
// Runs from the repository root or anywhere (the cipher file's path is built in);
// without the file the all-zero constants still exercise every check. KIV_FUZZ_LOG=1
// shows the engine's log lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GameLib/Kernel/network/CSocketEngine.h"
#include "GameLib/Kernel/network/NetCipher.h"
#include "GameLib/Kernel/network/codec/PacketCipher.h"
#include "GameLib/Kernel/network/codec/PacketFrame.h"
#include "engine/core/log.h"
#include "fuzz/support/fuzz_input.h"

#ifndef KIV_CIPHER_FILE
#define KIV_CIPHER_FILE "config/cipher.json"
#endif

namespace {

using fuzzsupport::FuzzInput;

struct Sink : ISocketEngineSink {
  CSocketEngine* engine = nullptr;
  uint16_t decisions = 0;
  unsigned reads = 0;
  unsigned heartTicks = 0;
  bool closed = false;  // the engine started a fresh connection state

  bool onEventTCPSocketRead(int main, int sub, void* data, int size) override {
    (void)main;
    (void)sub;
    // Touch every byte of what was delivered: a wrong size shows up under ASan.
    if (size < 0 || (size == 0) != (data == nullptr)) __builtin_trap();
    volatile uint8_t sum = 0;
    for (int i = 0; i < size; ++i) sum = static_cast<uint8_t>(sum + static_cast<uint8_t*>(data)[i]);
    (void)sum;
    unsigned choice = (decisions >> (2 * (reads++ % 8))) & 3u;
    if (choice == 2) {
      closed = true;
      return false;
    }
    if (choice == 3) {
      engine->disconnect();
      closed = true;
    }
    return true;
  }
  bool onEventTCPHeartTick() override {
    ++heartTicks;
    return true;
  }
};

bool& overflowed() {
  static bool on = false;
  return on;
}

void setUp() {
  fuzzsupport::keepLogOnlyWhenAsked();
  // An overflow closes the connection: the only close the sink does not see.
  engine::setLogHook([](engine::LogLevel level, const std::string& tag, const std::string& line) {
    if (level == engine::LogLevel::Error && tag == "CSocketEngine" && line.rfind("nRecvSize", 0) == 0)
      overflowed() = true;
  });
  if (!loadNetCipherFile("config/cipher.json")) loadNetCipherFile(KIV_CIPHER_FILE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (setUp(), true);
  (void)ready;

  FuzzInput in(data, size);
  CSocketEngine engine;
  Sink sink;
  sink.engine = &engine;
  sink.decisions = in.word16();
  engine.setSocketEngineSink(&sink);

  // The server's side of the receive direction: same constants, same start.
  CipherEncoder mirror(netCipher());
  mirror.reset();
  std::vector<uint8_t> pending;
  std::vector<uint8_t> scratch(SOCKET_TCP_BUFFER + 8);
  overflowed() = false;

  auto feed = [&](const uint8_t* bytes, size_t n) {
    sink.closed = false;
    engine.onSocketData(const_cast<uint8_t*>(bytes), static_cast<int>(n));
    if (sink.closed || overflowed()) {
      // A closed connection brings nothing more of its stream: start a new one.
      overflowed() = false;
      mirror.reset();
      return false;
    }
    return true;
  };
  auto flush = [&](FuzzInput& sizes) {
    size_t at = 0;
    while (at < pending.size()) {
      // Past the end of the input the rest goes as one chunk.
      uint8_t s = sizes.empty() ? 0xFF : sizes.byte();
      size_t chunk = s >= 0xF0 ? pending.size() - at : 1 + static_cast<size_t>(s) * 23;
      if (chunk > pending.size() - at) chunk = pending.size() - at;
      if (!feed(pending.data() + at, chunk)) break;
      at += chunk;
    }
    pending.clear();
  };

  while (!in.empty()) {
    uint8_t op = in.byte();
    switch (op % 4) {
      case 0:
      case 1: {
        word mainCmd = static_cast<word>(in.byte() % 8);
        word subCmd = in.word16();
        size_t length = in.word16() % (SOCKET_TCP_PACKET + 1);
        std::vector<uint8_t> payload(length, 0);
        // With the top bit of the operation only the first 8 payload bytes come from
        // the input (the rest are zero), so that big packets leave input for more.
        const std::vector<uint8_t> given = in.take((op & 0x80) ? (length < 8 ? length : 8) : length);
        std::copy(given.begin(), given.end(), payload.begin());
        int n = framePlainPacket(scratch.data(), static_cast<int>(scratch.size()), mainCmd, subCmd, payload.data(),
                                 static_cast<int>(payload.size()));
        if (n == 0) break;
        n = mirror.encipher(scratch.data(), n, static_cast<int>(scratch.size()));
        if (n == 0) break;
        if (op % 4 == 1) {
          size_t where = in.word16() % static_cast<size_t>(n);
          scratch[where] = static_cast<uint8_t>(scratch[where] ^ (in.byte() | 1));
        }
        pending.insert(pending.end(), scratch.begin(), scratch.begin() + n);
        break;
      }
      case 2: {
        const std::vector<uint8_t> bytes = in.take(in.byte());
        pending.insert(pending.end(), bytes.begin(), bytes.end());
        break;
      }
      default:
        flush(in);
        break;
    }
  }
  flush(in);
  return 0;
}
