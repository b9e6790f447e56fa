// A socket engine for fuzzing the code above it: connected as soon as asked, it reads
// every byte it is given to send (a wrong size shows up under ASan) and sends nothing;
// the harness raises the link and the reads itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "GameLib/Kernel/network/ISocketEngine.h"
#include "fuzz/support/touch.h"

namespace fuzzsupport {

class QuietSocketEngine : public ISocketEngine {
 public:
  void setSocketEngineSink(ISocketEngineSink*) override {}
  bool connect(const char*, int) override { return alive_ = true; }
  bool disconnect() override {
    alive_ = false;
    return true;
  }
  bool send(int, int, void* data, int size) override {
    if (size > 0) touchBytes(data, static_cast<size_t>(size));
    return alive_;
  }
  bool isAlive() override { return alive_; }
  void setTCPValidate(bool) override {}

 private:
  bool alive_ = false;
};

}  // namespace fuzzsupport
