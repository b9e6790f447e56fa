// One table of a game room: four chairs holding user ids, the table module that plays
// its deals, and, for a private room, the room's state (number, owner, rules, deals
// played, totals, the dismiss vote and the deals kept for the room's record). The
// table is the module's host; it sends through the room that owns it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/game/TableModule.h"
#include "server/store/RecordStore.h"

namespace server {

class GameRoom;

// A dismiss vote per chair.
enum class Vote { None, Agree, Refuse };

struct PrivateState {
  uint32_t roomNum = 0;
  uint32_t ownerId = 0;
  uint32_t ruleBits = 0;
  int playIndex = 0;
  int cardsPaid = 0;  // by the owner, refunded when the room ends before any deal
  int dealTotal = 0;
  int dealsPlayed = 0;
  bool started = false;  // a deal has started in this room
  long long lastDealEnded = 0;  // seconds of the room's clock
  std::array<long long, kTableChairs> totals{};
  std::array<uint32_t, kTableChairs> players{};  // who played at each chair (for the record)
  bool voting = false;
  long long voteDeadline = 0;  // seconds of the room's clock
  std::array<Vote, kTableChairs> votes{};
  std::vector<DealRecord> deals;
  long long createdAt = 0;
  long long recordId = 0;      // the room's record, written as it is played
  long long dealRecordId = 0;  // the running deal's record
};

class GameTable : public ITableHost {
 public:
  GameTable(GameRoom& room, int index, TableRules rules);

  int index() const { return index_; }
  uint32_t chairUser(int chair) const { return chairs_[chair]; }
  void setChairUser(int chair, uint32_t userId) { chairs_[chair] = userId; }
  int freeChair() const;
  int seatedCount() const;
  bool empty() const { return seatedCount() == 0; }
  int chairOf(uint32_t userId) const;

  void setModule(std::unique_ptr<ITableModule> module) { module_ = std::move(module); }
  ITableModule* module() const { return module_.get(); }
  bool dealRunning() const { return module_ && module_->dealRunning(); }

  PrivateState* privateRoom() { return private_.get(); }
  const PrivateState* privateRoom() const { return private_.get(); }
  void openPrivate(const PrivateState& state);
  void closePrivate() { private_.reset(); }
  TableRules& mutableRules() { return rules_; }
  const std::vector<uint8_t>& replay() const { return replay_; }
  const std::vector<uint8_t>& moves() const { return moves_; }
  // The seed of the running (or last) deal's shuffle.
  uint64_t lastSeed() const { return lastSeed_; }

  // ITableHost
  void sendToChair(int chair, uint16_t sub, const void* data, size_t size) override;
  void sendToTable(uint16_t sub, const void* data, size_t size) override;
  void sendScene(int chair, const void* data, size_t size) override;
  void dealEnded(const std::array<long long, kTableChairs>& scores) override;
  void storeReplay(const std::vector<uint8_t>& bytes) override { replay_ = bytes; }
  void storeMoves(const std::vector<uint8_t>& moves) override;
  const TableRules& rules() const override { return rules_; }
  bool chairOnline(int chair) const override;
  uint64_t dealSeed() override;
  uint32_t chairUserId(int chair) const override;
  std::string chairNickname(int chair) const override;

  // Any frame message (main, sub) to every seated, connected chair.
  void broadcast(uint16_t mainCmd, uint16_t subCmd, const void* data, size_t size);

 private:
  GameRoom& room_;
  int index_;
  TableRules rules_;
  std::array<uint32_t, kTableChairs> chairs_{};  // 0: free
  std::unique_ptr<ITableModule> module_;
  std::unique_ptr<PrivateState> private_;
  std::vector<uint8_t> replay_;
  std::vector<uint8_t> moves_;
  uint64_t shuffles_ = 0;  // deals shuffled at this table
  uint64_t lastSeed_ = 0;
};

}  // namespace server
