// A mahjong table under test: a sink that keeps every message, and short calls for the
// requests a client sends. Walls come from the files in tests/server/mahjong/walls.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Game/Protocol/CMD_Zelmo.h"
#include "server/mahjong/MahjongTable.h"

namespace mahjong_test {

using server::mahjong::MahjongTable;
using server::mahjong::TableRules;

constexpr word kAll = 0xFFFF;

struct Sent {
  word chair;  // kAll for a message to every chair
  word sub;
  std::vector<uint8_t> bytes;
};

class RecordingSink : public server::mahjong::ITableSink {
 public:
  void sendToChair(word chair, word sub, const void* data, size_t size) override;
  void sendToAll(word sub, const void* data, size_t size) override;
  void sendScene(word chair, BYTE status, const void* data, size_t size) override;
  void onDealEnd(int dealIndex, const SCORE scores[4]) override;
  void onReplay(const std::vector<uint8_t>& bytes) override { replay = bytes; ++replayUpdates; }
  void onRoomEnd(const SCORE totals[4]) override;

  std::vector<Sent> sent;
  std::vector<std::array<SCORE, 4>> dealScores;
  std::vector<uint8_t> replay;
  int replayUpdates = 0;
  bool roomEnded = false;
  std::array<SCORE, 4> roomTotals = {};
  BYTE sceneStatus = 0xEE;
  std::vector<uint8_t> scene;
};

// The rule bits of the three games the tests play.
constexpr dword kPlainRules = 0;
constexpr dword kWildRules = 1u << 1;
constexpr dword kBirdRules = (1u << 2) | (1u << 3);

struct TableFixture {
  TableFixture(const std::string& wallFile, dword ruleBits, int deals = 8);

  // Requests as a client sends them; each returns whether the table took it.
  bool discard(word chair, const std::string& card);
  bool operate(word chair, dword code, const std::string& card = "");
  bool send(word chair, word sub, std::vector<uint8_t> bytes);
  // Every chair with an open offer but these passes (sub 3 with 0).
  void passAllBut(std::initializer_list<word> keep);

  // The last message of this sub seen by the chair (its own or one to all), decoded.
  template <class T>
  bool last(word chair, word sub, T& out) const {
    for (auto it = sink.sent.rbegin(); it != sink.sent.rend(); ++it) {
      if (it->sub == sub && (it->chair == chair || it->chair == kAll) && it->bytes.size() == sizeof(T)) {
        std::memcpy(&out, it->bytes.data(), sizeof(T));
        return true;
      }
    }
    return false;
  }
  int count(word sub) const;
  Zelmo::CMD_S_GameEnd gameEnd() const;
  bool invariants() const;

  RecordingSink sink;
  std::unique_ptr<MahjongTable> table;
};

BYTE card(const std::string& notation);
std::vector<BYTE> cards(const std::string& notation);
std::string wallPath(const std::string& name);

}  // namespace mahjong_test
