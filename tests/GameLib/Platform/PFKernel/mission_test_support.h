// Helpers of the mission tests.
//   FakeSocketEngine: stands in for a mission's socket engine; connect() makes it
//   alive at once, send() records each packet. The test raises the link and the
//   replies itself (onEventTCPSocketLink, onEventTCPSocketRead).
//   WithFakeEngine<M>: mission M given a FakeSocketEngine as its engine.
//   Packet bytes helpers, and the logged-on fixture player of the seeded reference
//   server ("WeiXinfixture1", an agent with 500 room cards).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "GameLib/Kernel/network/ISocketEngine.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"

namespace missiontest {

struct SentPacket {
  int main = 0;
  int sub = 0;
  std::vector<uint8_t> bytes;
};

class FakeSocketEngine : public ISocketEngine {
 public:
  void setSocketEngineSink(ISocketEngineSink* sink) override { sink_ = sink; }
  bool connect(const char* address, int port) override {
    ++connects;
    lastAddress = address ? address : "";
    lastPort = port;
    alive = refuseConnect ? alive : true;
    return !refuseConnect;
  }
  bool disconnect() override {
    ++disconnects;
    alive = false;
    return true;
  }
  bool send(int main, int sub, void* data, int size) override {
    if (!alive) return false;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    sent.push_back(SentPacket{main, sub, std::vector<uint8_t>(p, p + (p ? size : 0))});
    return true;
  }
  bool isAlive() override { return alive; }
  void setTCPValidate(bool) override {}

  bool alive = false;
  bool refuseConnect = false;
  int connects = 0;
  int disconnects = 0;
  std::string lastAddress;
  int lastPort = 0;
  std::vector<SentPacket> sent;

 private:
  ISocketEngineSink* sink_ = nullptr;
};

template <class Mission>
class WithFakeEngine : public Mission {
 public:
  WithFakeEngine() : WithFakeEngine(new FakeSocketEngine()) {}
  // Raises the link as the engine would once connected.
  void link() { this->onEventTCPSocketLink(); }
  bool reply(int sub, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> copy = payload;
    return this->onEventTCPSocketRead(3, sub, copy.empty() ? nullptr : copy.data(), static_cast<int>(copy.size()));
  }
  FakeSocketEngine* fake = nullptr;

 private:
  // The mission takes the fake as its engine (and destroys it).
  explicit WithFakeEngine(FakeSocketEngine* engine) : Mission("127.0.0.1", 1, engine), fake(engine) {}
};

// A packed record's field by value (gtest binds its arguments by reference, which
// a packed field must not be).
template <class T>
T value(T v) {
  return v;
}

inline void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void putText(std::vector<uint8_t>& out, const std::string& text, bool terminator = true) {
  out.insert(out.end(), text.begin(), text.end());
  if (terminator) out.push_back(0);
}
// A code, then a terminated text: the operation result layout.
inline std::vector<uint8_t> operateResult(uint32_t code, const std::string& text) {
  std::vector<uint8_t> out;
  putU32(out, code);
  putText(out, text);
  return out;
}
inline uint32_t readU32(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes.at(at + i)) << (8 * i);
  return v;
}
// The NUL-terminated text of a fixed field at `at` of `width` bytes.
inline std::string fieldAt(const std::vector<uint8_t>& bytes, size_t at, size_t width) {
  std::string text(reinterpret_cast<const char*>(bytes.data()) + at, width);
  return text.substr(0, text.find('\0'));
}

const char* const kFixturePassword = "KivmjWeiXinPwd";
// The seeded accounts "WeiXinfixture1" to "WeiXinfixture4" (account ids start at 100001).
const dword kFixture1 = 100001;
const dword kFixture2 = 100002;

// Makes the seeded server's first fixture account the logged-on player.
inline void logOnFixturePlayer(dword userID = kFixture1) {
  CGlobalUserInfo* info = CGlobalUserInfo::GetInstance();
  info->ResetUserInfoData();
  tagGlobalUserData* user = info->GetGlobalUserData();
  user->dwUserID = userID;
  wire::copyTextField(user->szPassword, kFixturePassword, std::strlen(kFixturePassword), wire::TextEncoding::Utf8);
}

}  // namespace missiontest
