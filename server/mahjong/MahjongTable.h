// The mahjong table as a pure rules engine: one private room's deals at a table of
// four chairs, driven by the room through calls and answering through ITableSink.
// Words: banker = the dealer; current = the chair that must discard; claim = taking
//   another chair's discard (chow, pung, kong, hu); kong = four equal cards (concealed
//   from the hand, exposed from a discard, added to an exposed pung); start-up win =
//   a scoring shape of the dealt hand; bird = a card turned after a win; trustee = the
//   table plays the seat; pi card = the card turned to pick the wild card.
// Inputs: startDeal, a game message from a chair (refused, table unchanged, when it is
//   illegal: wrong length, out of turn, a card not in hand, a claim not offered, a
//   card panel request from a chair without the right), elapsed time, trustee on/off.
// Time is what the room reports through advanceTime; nothing reads a clock. The same
// seed (or wall) and the same inputs give the same messages and replay bytes.
// The full rules are in server/mahjong/RULES.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Game/Protocol/CMD_Zelmo.h"
#include "Game/Protocol/ZelmoStreamRecords.h"
#include "server/mahjong/TableRules.h"
#include "server/mahjong/TableSink.h"
#include "server/mahjong/Wall.h"

namespace server {
namespace mahjong {

enum class TablePhase { Free, StartUp, Turn, Claim };

// The card the other chairs see in a draw message: face down, but not 0 (0 means
// nothing was drawn).
constexpr BYTE kHiddenCard = 0xFF;

class MahjongTable {
 public:
  // A table whose walls are shuffled from the seed, deal after deal.
  MahjongTable(const TableRules& rules, int chairCount, uint64_t seed, ITableSink& sink);
  // A table that deals this wall at every deal (tests).
  MahjongTable(const TableRules& rules, int chairCount, const MahjongWall& wall, ITableSink& sink);

  // False when the table was built for another chair count than 4.
  bool valid() const { return chairCount_ == Zelmo::GAME_PLAYER; }

  void setPlayer(word chair, dword userId, const std::string& nickname);
  // The card panel right (the room tests the user's right bits).
  void setPrivileged(word chair, bool privileged);

  // Starts the next deal; false while one runs or when the room has played all deals.
  bool startDeal();
  // The same, the wall of a seeded table shuffled from this deal's own seed.
  bool startDeal(uint64_t dealSeed);
  // Stops a running deal without an end, scores or a counted deal (a room dismissed).
  void abortDeal();
  // Whether a request has a sub-command this table knows and that sub's exact length
  // (a request can be well formed and still be refused in the table's state).
  static bool wellFormed(word sub, size_t size);
  bool onGameMessage(word chair, word sub, const void* data, size_t size);
  void advanceTime(int ms);
  bool setTrustee(word chair, bool on);
  // Sends the chair's scene snapshot.
  void chairReturned(word chair);

  // State, for the room and for tests.
  TablePhase phase() const { return phase_; }
  word banker() const { return banker_; }
  word current() const { return current_; }
  int dealsPlayed() const { return dealsPlayed_; }
  bool roomEnded() const { return dealsPlayed_ >= rules_.dealCount; }
  bool trustee(word chair) const { return chair < 4 && trustee_[chair]; }
  // Actions offered to the chair and not answered yet.
  dword pendingActions(word chair) const { return chair < 4 && !answered_[chair] ? offer_[chair] : 0; }
  int wallLeft() const { return wall_.left(); }
  BYTE wildCard() const { return wildCard_; }
  BYTE piCard() const { return piCard_; }
  // The chair's hand, sorted (wild cards first).
  std::vector<BYTE> hand(word chair) const;
  int meldCount(word chair) const { return chair < 4 ? meldCount_[chair] : 0; }
  const Zelmo::CMD_WeaveItem* melds(word chair) const { return chair < 4 ? melds_[chair] : nullptr; }
  const std::vector<BYTE>& discards(word chair) const { return discards_[chair & 3]; }
  const SCORE* roomScores() const { return roomScore_; }
  const std::vector<uint8_t>& replayBytes() const { return replayBytes_; }
  // Every card of the wall accounted for, hand sizes right, at most one current chair;
  // false with the first broken rule.
  bool checkInvariants(std::string* why) const;

 private:
  // Deal flow.
  void dealHands();
  void beginPlay();
  void drawFor(word chair, bool kongDraw);
  void discard(word chair, BYTE card);
  void openClaims(word discarder, BYTE card);
  void resolveClaims();
  void applyClaim(word chair, dword code);
  void takeKong(word chair, BYTE card);
  void declareStartUp(word chair, bool declare);
  void finishStartUp();
  void win(word winner, word provider, BYTE card, dword rights);
  void drawnGame();
  void endDeal(word winner, word provider, BYTE winCard, dword rights);

  // Requests.
  bool onOutCard(word chair, const void* data, size_t size);
  bool onOperate(word chair, const void* data, size_t size);
  bool onStartUpPass(word chair, size_t size);
  bool onTrusteeRequest(word chair, const void* data, size_t size);
  bool onMasterOpen(word chair, size_t size);
  bool onMasterCard(word chair, const void* data, size_t size);
  bool onMasterBirds(word chair, const void* data, size_t size);
  bool turnOperate(word chair, dword code, BYTE card);
  bool claimOperate(word chair, dword code, BYTE card);
  bool startUpOperate(word chair, dword code);

  // Clock.
  void setWait(word chair, int ms);
  void clearWaits();
  void autoPlay(word chair);
  void markTrustee(word chair, bool on);

  // Helpers.
  dword turnActions(word chair) const;
  dword claimActions(word chair, word discarder, BYTE card) const;
  BYTE timeOutDiscard(word chair) const;
  int handCount(word chair) const;
  void pay(SCORE part[4], word from, word to, SCORE points);
  void sendMaster(word chair);
  void sendLeftCards(word chair);
  void record(BYTE kind, word actor, word provider, dword code, BYTE card);
  void publishReplay();
  void buildScene(word chair, Zelmo::CMD_S_StatusPlay& scene) const;
  template <class T>
  void toAll(word sub, const T& record) { sink_.sendToAll(sub, &record, sizeof(T)); }
  template <class T>
  void toChair(word chair, word sub, const T& record) { sink_.sendToChair(chair, sub, &record, sizeof(T)); }

  TableRules rules_;
  int chairCount_;
  ITableSink& sink_;
  WallRandom random_;
  bool fixedWall_;
  MahjongWall dealtWall_;  // the wall a fixed-wall table deals every time
  MahjongWall wall_;

  TablePhase phase_ = TablePhase::Free;
  int dealsPlayed_ = 0;
  word banker_ = 0;
  word current_ = INVALID_CHAIR;
  BYTE wildCard_ = 0;
  BYTE piCard_ = 0;
  dword dice_ = 0;

  BYTE counts_[4][34] = {};
  BYTE newest_[4] = {};           // the card the chair drew last, 0 after a claim
  Zelmo::CMD_WeaveItem melds_[4][4] = {};
  BYTE meldCount_[4] = {};
  std::vector<BYTE> discards_[4];
  word lastDiscardChair_ = INVALID_CHAIR;
  BYTE lastDiscard_ = 0;
  bool kongDraw_ = false;         // the current chair's card came from a kong

  dword offer_[4] = {};           // actions offered and not yet answered
  dword answer_[4] = {};          // claim answers
  bool answered_[4] = {};
  word claimFrom_ = INVALID_CHAIR;
  BYTE claimCard_ = 0;
  dword startUpKinds_[4] = {};
  int wait_[4] = {-1, -1, -1, -1};  // ms until the table plays for the chair, -1 none
  bool trustee_[4] = {};

  SCORE huScore_[4] = {};
  SCORE gangScore_[4] = {};
  SCORE extraScore_[4] = {};
  BYTE baoCount_[4] = {};
  BYTE huaCount_[4] = {};
  std::vector<BYTE> birds_;
  SCORE roomScore_[4] = {};

  bool privileged_[4] = {};
  BYTE chosenNext_ = 0;
  BYTE birdOverride_ = Zelmo::NIAO_COUNT_NONE;

  dword userId_[4] = {};
  std::string nickname_[4];
  Zelmo::ZelmoGameRecord record_;
  std::vector<uint8_t> replayBytes_;
};

}  // namespace mahjong
}  // namespace server
