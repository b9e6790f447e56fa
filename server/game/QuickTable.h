// The smallest table module: a deal starts when four chairs are ready and ends at once
// with all scores 0. It sends no game messages, an empty scene, and takes any game
// message. It lets every room message be exercised without a game's rules.
#pragma once

#include "server/game/TableModule.h"

namespace server {

class QuickTable : public ITableModule {
 public:
  explicit QuickTable(ITableHost& host) : host_(host) {}

  void onDealStart() override;
  bool onGameMessage(int, uint16_t, const uint8_t*, size_t) override { return true; }
  void onChairReturn(int chair) override { host_.sendScene(chair, nullptr, 0); }
  void onTrustee(int, bool) override {}
  void onTick(int64_t) override {}
  void onAbort() override { running_ = false; }
  uint8_t gameStatus() const override { return 0; }
  bool dealRunning() const override { return running_; }

  static TableModuleFactory factory();

 private:
  ITableHost& host_;
  bool running_ = false;
};

}  // namespace server
