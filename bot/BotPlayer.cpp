/*
 * Turns library callbacks into the bot's next step: logon, an optional position, the private-room
 * server, then a room to create or join. Game messages keep a picture of the bot's own seat (hand,
 * pungs, wild card), and that picture changes when the server reports something, not when the bot
 * sends a request. Answers and discards are not sent from the callbacks: they wait in one slot,
 * move_, which tick() empties when the delay has run out. A newer message clears or replaces that
 * slot, so a stale move is dropped. Players of one process take turns at logging on through the
 * gate, because they share the global user data.
 */
#include "bot/BotPlayer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "GameLib/Platform/PFDefine/RecordIO.h"
#include "GameLib/Platform/PFDefine/msg/CMD_GamePrivate.h"
#include "GameLib/Platform/PFKernel/CGlobalUserInfo.h"
#include "GameLib/Platform/PFKernel/CServerListData.h"

namespace bot {
namespace {

constexpr BYTE kHiddenCard = 0xFF;  // another chair's draw, face down
constexpr int kLeaveChecks = 200;   // frames waited for the game server to let the bot go

template <class T>
bool readExact(const void* data, int size, T& out) {
  return wire::readRecord(data, size, out, wire::RecordSize::Exact);
}

// The deal's totals by chair (copied out: the packed record's scores are not aligned).
std::string scoresText(const Zelmo::CMD_S_GameEnd& end) {
  SCORE scores[Zelmo::GAME_PLAYER];
  std::memcpy(scores, reinterpret_cast<const uint8_t*>(&end) + offsetof(Zelmo::CMD_S_GameEnd, lGameScore), sizeof scores);
  std::string text;
  for (SCORE score : scores) text += " " + std::to_string(score);
  return text;
}

// Writes each card as two hex digits, colour nibble first, so card 0x25 becomes "25". The count
// comes from the message and is held to MAX_HAND, which keeps the loop inside the row; a chair
// without concealed cards gets "-", so there is one field for each chair.
std::string handsText(const Zelmo::CMD_S_GameEnd& end) {
  static const char kHex[] = "0123456789abcdef";
  std::string text = "hands";
  for (int c = 0; c < Zelmo::GAME_PLAYER; ++c) {
    text += " ";
    const int count = std::min<int>(end.cbCardCount[c], Zelmo::MAX_HAND);
    if (count == 0) text += "-";
    for (int i = 0; i < count; ++i) {
      text += kHex[end.cbCardData[c][i] >> 4];
      text += kHex[end.cbCardData[c][i] & 15];
    }
  }
  return text;
}

// The two hand cards a chow of the claimed card takes.
void chowPartners(dword code, BYTE card, BYTE out[2]) {
  // With card 0x14 claimed, the low chow takes 0x15 and 0x16 from the hand, the middle one 0x13
  // and 0x15, and the remaining case 0x13 and 0x12.
  if (code == Zelmo::kActChowLow) out[0] = card + 1, out[1] = card + 2;
  else if (code == Zelmo::kActChowMiddle) out[0] = card - 1, out[1] = card + 1;
  else out[0] = card - 1, out[1] = card - 2;
}

}  // namespace

BotPlayer::BotPlayer(const BotOptions& options, LineSink lines)
    : options_(options), lines_(std::move(lines)), policy_(options.seed), chat_(options.seed, options.chatEvery) {}

BotPlayer::~BotPlayer() {
  // room_ is null when the bot never got as far as the room. The game sink is detached before the
  // connection is closed, so that closing sends no game callbacks into an object being destroyed.
  if (room_) {
    room_->SetClientKernelSink(nullptr);
    room_->IntermitConnect(true);
  }
}

void BotPlayer::start() {
  // The phrases are read before any logon, so an unreadable file ends the bot without a
  // connection. With chatEvery at 0 the file is not needed at all.
  const std::string phrases = options_.assetsDir + "/GameZelmo/xml/ScriptValueStr.xml";
  if (options_.chatEvery > 0 && !chat_.loadPhrases(phrases)) return fail("cannot read the quick phrases from " + phrases);
  if (!gate_) return logOn();
  gate_->enter([this] {
    // Set when the turn comes, not when it is asked for, so leaveGate() gives back only a turn
    // this player really holds.
    inGate_ = true;
    logOn();
  });
}

void BotPlayer::leaveGate() {
  // Harmless to call twice or without a turn, which lets both the finished room logon and fail()
  // call it.
  if (!inGate_) return;
  inGate_ = false;
  gate_->leave();
}

void BotPlayer::logOn() {
  login_ = std::make_unique<CGPLoginMission>(options_.host.c_str(), options_.port);
  login_->setMissionSink(this);
  CMD_GP_LogonAccounts logon;
  // Fields that are not filled in below go out as zeros instead of leftover stack bytes.
  std::memset(&logon, 0, sizeof logon);
  logon.dwPlazaVersion = 2000;
  wire::copyTextField(logon.szAccounts, options_.account, wire::TextEncoding::Utf8);
  wire::copyTextField(logon.szPassword, options_.password, wire::TextEncoding::Utf8);
  logon.wLogonKind = 3;
  login_->loginAccount(logon);
}

void BotPlayer::fail(const std::string& why) {
  // The turn is given back even if the bot has already finished, otherwise the next player would
  // wait forever. After that only the first failure counts: later ones print nothing, and a
  // failure after a normal end leaves failed_ false.
  leaveGate();
  if (finished_) return;
  lines_("error " + why);
  failed_ = true;
  finished_ = true;
}

void BotPlayer::tick(int ms) {
  if (!move_) return;
  // With a delay of 300 and ticks of 100, the count goes 200, 100, 0 and the move runs on the
  // third tick. Time beyond the due moment is not carried over to the next move.
  moveDueMs_ -= ms;
  if (moveDueMs_ > 0) return;
  // The slot is emptied before the call because a move may schedule its successor through later(),
  // as awaitLeaving() does. Clearing it afterwards would wipe out that new move.
  std::function<void()> move = std::move(move_);
  move_ = nullptr;
  move();
}

void BotPlayer::later(std::function<void()> move) {
  // There is one slot: a new move replaces a waiting one and the full delay starts again.
  move_ = std::move(move);
  moveDueMs_ = options_.delayMs;
}

// ---- logon and the room ----

void BotPlayer::onGPLoginFailure(unsigned int code, const char* text) {
  // Codes 1 and 3 lead to a registration, other codes stop the bot. A refusal while the
  // registration itself is pending is final too, or a refused registration would be sent again and
  // again.
  if ((code != 1 && code != 3) || login_->getPendingKind() == CGPLoginMission::kRegister)
    return fail(std::string("logon refused: ") + (text ? text : ""));
  CMD_GP_RegisterAccounts reg;  // an unknown account: registered on first logon
  std::memset(&reg, 0, sizeof reg);
  reg.dwPlazaVersion = 2000;
  wire::copyTextField(reg.szAccounts, options_.account, wire::TextEncoding::Utf8);
  wire::copyTextField(reg.szPassword, options_.password, wire::TextEncoding::Utf8);
  wire::copyTextField(reg.szNickName, options_.nickname, wire::TextEncoding::Utf8);
  reg.cbRegisterKind = 3;
  login_->registerServer(reg);
}

void BotPlayer::onGPError(int code) { fail("login server unreachable (" + std::to_string(code) + ")"); }

void BotPlayer::onGPLoginComplete() {
  // A copy is kept because the global user data is shared by the whole process and the next
  // player's logon overwrites it. connectRoom() puts the copy back before a gated reconnect.
  identity_ = *CGlobalUserInfo::GetInstance()->GetGlobalUserData();
  if (options_.gps.empty()) return enterRoom();
  setPosition();
}

// The position goes into the bot's individual record first, so that the tables of the
// players it joins read it when it sits down.
void BotPlayer::setPosition() {
  individual_ = std::make_unique<CGPIndividualMission>(options_.host.c_str(), options_.port);
  individual_->setMissionSink(this);
  individual_->modifyUserGps(options_.gps);
}

void BotPlayer::onGPIndividualSuccess(int, const char*) {
  // server_ is set once a server has been picked, so a repeated success does not build a second
  // room client over the first.
  if (server_ || finished_) return;
  lines_("position " + options_.gps);
  enterRoom();
}

void BotPlayer::onGPIndividualFailure(int, const char* text) {
  fail(std::string("position refused: ") + (text ? text : ""));
}

void BotPlayer::enterRoom() {
  CServerListData* list = CServerListData::shared();
  CGameServerItem* server = nullptr;
  // Takes the first private-room server. The loop has no step of its own and relies on
  // EmunGameServerItem to move the iterator on; a null item ends the search.
  for (auto it = list->GetServerItemMapBegin(); !server;) {
    CGameServerItem* item = list->EmunGameServerItem(it);
    if (!item) break;
    if (item->IsPrivateRoom()) server = item;
  }
  if (!server) return fail("no private-room server in the list");
  server_ = server;
  room_ = std::make_unique<CServerItem>();
  room_->SetServerItemSink(this);
  room_->SetServerPrivateSink(this);
  connectRoom();
}

void BotPlayer::connectRoom() {
  // Both flags belong to one connection: from here on a lost connection is an error again, and one
  // new create or join request may go out.
  switching_ = false;
  asked_ = false;
  room_->SetClientKernelSink(this);
  // On the first entry the player still holds its turn from the logon and connects directly. A
  // later room finds the turn given back, so it queues again.
  if (gate_ && !inGate_) {  // a reconnect between rooms: in turn, as this player
    gate_->enter([this] {
      inGate_ = true;
      *CGlobalUserInfo::GetInstance()->GetGlobalUserData() = identity_;
      if (!room_->ConnectServer(server_, 0, 0)) fail("cannot connect to the game server");
    });
    return;
  }
  if (!room_->ConnectServer(server_, 0, 0)) fail("cannot connect to the game server");
}

void BotPlayer::nextRoom() {
  // Set before standing up, so that the close or socket error that leaving brings is not taken for
  // a failure.
  switching_ = true;
  room_->PerformStandUpAction();  // answered by a status off the table, which closes the room client
  awaitLeaving(kLeaveChecks);
}

void BotPlayer::awaitLeaving(int checksLeft) {
  // Each check is a move of its own and waits the normal delay. Starting from 200, it looks 201
  // times (200 down to 0) before it closes the connection itself; the next room is entered either
  // way.
  later([this, checksLeft] {
    if (room_->GetServiceStatus() == ServiceStatus_NetworkDown) return connectRoom();
    if (checksLeft > 0) return awaitLeaving(checksLeft - 1);
    room_->IntermitConnect(true);  // no answer: leave anyway
    connectRoom();
  });
}

void BotPlayer::OnGRLogonFailure(long, const std::string& text) { fail("room logon refused: " + text); }

void BotPlayer::OnGRLogonFinish() {
  // The room logon no longer needs the shared user data, so the next player may go on.
  leaveGate();
  IClientUserItem* me = room_->GetMeUserItem();
  // A valid table means the server still has the bot seated, for example after a restart in
  // mid-deal. Asking for a room then would be wrong, so it picks up the game where it stands.
  if (me && me->GetTableID() != INVALID_TABLE) {
    StartGame();  // back at the seat kept for us
    return;
  }
  askForRoom();
}

void BotPlayer::askForRoom() {
  // One request for each connection, however often the logon is reported as finished.
  if (asked_) return;
  asked_ = true;
  if (!options_.create) {
    CMD_GR_Join_Private join{options_.roomNumber};
    room_->SendSocketData(MDM_GR_PRIVATE, SUB_GR_JOIN_PRIVATE, &join, sizeof join);
  } else {
    CMD_GR_Create_Private create;
    std::memset(&create, 0, sizeof create);
    create.bPlayCoutIdex = static_cast<BYTE>(options_.playIndex);
    create.bGameRuleIdex = options_.ruleBits;
    room_->SendSocketData(MDM_GR_PRIVATE, SUB_GR_CREATE_PRIVATE, &create, sizeof create);
  }
}

void BotPlayer::onGRRequestFailure(const std::string& text) { fail("refused: " + text); }

void BotPlayer::OnGFServerClose(const std::string& text) {
  if (!finished_ && !switching_) fail("room closed: " + text);
}

void BotPlayer::onEventTCPSocketError(int code) {
  if (!switching_) fail("room connection lost (" + std::to_string(code) + ")");
}

bool BotPlayer::StartGame() {
  me_ = room_->GetMeChairID();
  room_->OnGFGameReady();  // the game option, answered by the scene
  return true;
}

void BotPlayer::OnSocketSubPrivateRoomInfo(CMD_GF_Private_Room_Info* info) {
  // The same room can be reported repeatedly, but its line is printed once. BotTables seats three
  // guests on that line, so a repeat would seat them again.
  if (!info || info->dwRoomNum == 0 || info->dwRoomNum == roomNumber_) return;
  roomNumber_ = info->dwRoomNum;
  lines_("room " + std::to_string(roomNumber_));
}

void BotPlayer::OnSocketSubPrivateEnd(CMD_GF_Private_End_Info* end) {
  // Both numbers start at 0, so an end that comes before any room is known is ignored as well.
  if (!end || endedRoom_ == roomNumber_) return;  // the room client tells both of its sinks
  endedRoom_ = roomNumber_;
  std::string totals;
  for (long long total : end->lPlayerWinLose) totals += " " + std::to_string(total);
  lines_("end room " + std::to_string(roomNumber_) + " totals" + totals);
  lines_("trustee " + std::to_string(trustees_));
  trustees_ = 0;
  if (micros_) {
    std::string text = "latency";
    for (int64_t us : latencies_) text += " " + std::to_string(us);
    lines_(text);
    latencies_.clear();
  }
  // The last deal's end may have left a ready request waiting, which must not go to a room that is
  // over.
  move_ = nullptr;
  ++roomsDone_;
  // A joining bot stops after its one room. A creator with rooms at 3 goes on after the first and
  // second and stops after the third.
  if (roomsDone_ >= options_.rooms || !options_.create) {
    finished_ = true;
    return;
  }
  later([this] { nextRoom(); });
}

void BotPlayer::OnSocketSubPrivateDismissInfo(CMD_GF_Private_Dismiss_Info* info) {
  if (!info) return;
  // The counts come from the message and are capped so that the loops stay inside the chair lists.
  const dword agreed = std::min<dword>(info->dwDissUserCout, MAX_PRIVATE_CHAIR);
  const dword refused = std::min<dword>(info->dwNotAgreeUserCout, MAX_PRIVATE_CHAIR);
  if (agreed == 0) {  // no vote open (a refusal ends one)
    voted_ = false;
    return;
  }
  // The bot may already be listed, for instance when the vote was cast before a reconnect. voted_
  // also stops a second vote when the same info arrives through the other sink.
  for (dword i = 0; i < agreed; ++i) voted_ = voted_ || info->dwDissChairID[i] == me_;
  for (dword i = 0; i < refused; ++i) voted_ = voted_ || info->dwNotAgreeChairID[i] == me_;
  if (voted_ || options_.vote == BotOptions::VoteAnswer::Ignore) return;
  voted_ = true;
  const bool agree = options_.vote == BotOptions::VoteAnswer::Agree;
  CMD_GR_Dismiss_Private vote{static_cast<BYTE>(agree ? 1 : 0)};
  lines_(agree ? "vote agree" : "vote refuse");
  room_->SendSocketData(MDM_GR_PRIVATE, SUB_GR_PRIVATE_DISMISS, &vote, sizeof vote);
}

// ---- the game ----

bool BotPlayer::OnEventSceneMessage(unsigned char status, bool, void* data, int size) {
  // No deal is running, so the bot only reports ready. Any other status is read as a deal in
  // progress, provided the record has exactly the expected size.
  if (status == Zelmo::GS_MJ_FREE) {
    later([this] { room_->SendUserReady(nullptr, 0); });
    return true;
  }
  Zelmo::CMD_S_StatusPlay scene;
  if (!readExact(data, size, scene)) return true;  // not a scene of this game: nothing to follow
  onScene(scene);
  return true;
}

// A record whose size does not match exactly is dropped without touching the bot's state, and
// unknown message numbers are ignored. The result is true in every case.
bool BotPlayer::OnEventGameMessage(int sub, void* data, int size) {
  switch (sub) {
    case Zelmo::SUB_S_GAME_START: {
      Zelmo::CMD_S_GameStart m;
      if (readExact(data, size, m)) onGameStart(m);
      break;
    }
    case Zelmo::SUB_S_OUT_CARD: {
      Zelmo::CMD_S_OutCard m;
      if (readExact(data, size, m)) onOutCard(m);
      break;
    }
    case Zelmo::SUB_S_SEND_CARD: {
      Zelmo::CMD_S_SendCard m;
      if (readExact(data, size, m)) onSendCard(m);
      break;
    }
    case Zelmo::SUB_S_OPERATE_NOTIFY: {
      Zelmo::CMD_S_OperateNotify m;
      if (readExact(data, size, m)) onOperateNotify(m);
      break;
    }
    case Zelmo::SUB_S_OPERATE_RESULT: {
      Zelmo::CMD_S_OperateResult m;
      if (readExact(data, size, m)) onOperateResult(m);
      break;
    }
    case Zelmo::SUB_S_GAME_END: {
      Zelmo::CMD_S_GameEnd m;
      if (readExact(data, size, m)) onGameEnd(m);
      break;
    }
    case Zelmo::SUB_S_TRUSTEE: {
      Zelmo::CMD_S_Trustee m;
      // Sent at once and not through later(), which would replace a move that is still waiting.
      if (readExact(data, size, m) && m.wChairID == me_ && m.bTrustee) {
        ++trustees_;
        Zelmo::CMD_C_Trustee off{0};  // the bot plays its own seat again
        sendGame(Zelmo::SUB_C_TRUSTEE, &off, sizeof off);
      }
      break;
    }
    default:
      break;
  }
  return true;
}

void BotPlayer::onGameStart(const Zelmo::CMD_S_GameStart& start) {
  me_ = room_->GetMeChairID();
  hand_.clear();
  pungs_.clear();
  move_ = nullptr;
  // Row 0 is the bot's own hand whatever its chair is. Empty places are 0 and are skipped; further
  // cards come in through onSendCard().
  for (int i = 0; i < 13; ++i)
    if (start.cbCardData[0][i]) hand_.push_back(start.cbCardData[0][i]);
  wild_ = start.cbMagicCard;
}

void BotPlayer::onSendCard(const Zelmo::CMD_S_SendCard& draw) {
  // A draw by any chair ends the earlier situation, so a claim still waiting is dropped even when
  // the card is not for this bot.
  move_ = nullptr;
  if (draw.wCurrentUser != me_ || draw.cbCardData == 0 || draw.cbCardData == kHiddenCard) return;
  hand_.push_back(draw.cbCardData);
  // The mask is copied because the message is gone when the move runs, while the hand is read at
  // that later moment.
  const dword mask = draw.dwActionMask;
  later([this, mask] {
    const Answer answer = policy_.answerTurn(mask, hand_, pungs_, wild_);
    // A win or kong is sent alone and its result decides what follows. Declining takes two
    // requests in this order: the pass, then the discard. Without an offer only the discard goes
    // out.
    if (answer.code) return sendAnswer(answer);
    if (mask) sendAnswer(Answer{});  // the offer declined, then the discard
    discard();
  });
}

void BotPlayer::onOperateNotify(const Zelmo::CMD_S_OperateNotify& notify) {
  const dword mask = notify.dwActionMask;
  const BYTE card = notify.cbActionCard;
  // An empty offer leaves a waiting move alone. For a real one an answer is always sent, a pass as
  // code 0.
  if (!mask) return;
  later([this, mask, card] { sendAnswer(policy_.answerClaim(mask, card, hand_, wild_)); });
}

void BotPlayer::onOperateResult(const Zelmo::CMD_S_OperateResult& result) {
  move_ = nullptr;
  if (result.wOperateUser != me_) return;
  const dword code = result.dwOperateCode;
  const BYTE card = result.cbOperateCard;
  if (code == Zelmo::kActPung) {
    // The third card of the pung is the claimed one and was never in the hand. From 13 cards this
    // leaves 11, again 3k + 2, so a discard is due; a chow works out the same way.
    removeCards(card, 2);
    pungs_.push_back(card);
    later([this] { discard(); });
  } else if (code & Zelmo::kActChowBits) {
    BYTE partners[2];
    chowPartners(code, card, partners);
    removeCards(partners[0], 1);
    removeCards(partners[1], 1);
    later([this] { discard(); });
  } else if (code == Zelmo::kActKong) {
    // Counted before anything is removed, as this number tells the bot's own two kongs apart. With
    // 0x15 exposed as a pung and a fourth 0x15 drawn, held is 1 and one card goes. No discard is
    // scheduled after a kong: the next draw message brings the next move.
    const int held = static_cast<int>(std::count(hand_.begin(), hand_.end(), card));
    if (result.wProvideUser != me_) {
      removeCards(card, 3);  // exposed kong of a discard
    } else if (held >= 4) {
      removeCards(card, 4);  // concealed
    } else {
      removeCards(card, 1);  // added to a pung
      pungs_.erase(std::remove(pungs_.begin(), pungs_.end(), card), pungs_.end());
    }
  }
}

void BotPlayer::onOutCard(const Zelmo::CMD_S_OutCard& out) {
  move_ = nullptr;
  if (out.wOutCardUser != me_) return;
  // The hand shrinks here and not in discard(), so a card the server played for this seat is
  // followed too. Such a discard has no send time and is not counted in the latencies.
  removeCards(out.cbOutCardData, 1);
  if (micros_ && discardSentUs_) latencies_.push_back(micros_() - discardSentUs_);
  discardSentUs_ = 0;
  maybeSayPhrase();
}

void BotPlayer::maybeSayPhrase() {
  const int phrase = chat_.nextPhrase();
  if (phrase < 0) return;
  CMD_GR_C_TableTalk talk = chat_.phraseTalk(phrase, identity_.cbGender, me_);
  lines_("say " + std::to_string(phrase));
  room_->SendSocketData(MDM_GF_FRAME, SUB_GF_TABLE_TALK, &talk, sizeof talk);
}

void BotPlayer::RevTalk(void* data, int size) {
  HeardTalk heard;
  if (!BotChat::readHeard(data, size, heard) || heard.chair == me_) return;
  lines_("heard " + std::to_string(heard.chair) + " " + std::to_string(heard.type) + " " + heard.text);
}

void BotPlayer::onGameEnd(const Zelmo::CMD_S_GameEnd& end) {
  ++deals_;
  lines_("deal " + std::to_string(deals_) + " room " + std::to_string(roomNumber_) + " scores" +
         scoresText(end));
  if (options_.showHands) lines_(handsText(end));
  hand_.clear();
  pungs_.clear();
  // Replaces whatever was still waiting from the finished deal. If the room ends as well,
  // OnSocketSubPrivateEnd() cancels this ready request.
  later([this] { room_->SendUserReady(nullptr, 0); });
}

void BotPlayer::onScene(const Zelmo::CMD_S_StatusPlay& scene) {
  me_ = room_->GetMeChairID();
  hand_.assign(scene.cbCardData, scene.cbCardData + std::min<int>(scene.cbCardCount, Zelmo::MAX_HAND));
  wild_ = scene.cbMagicCard;
  pungs_.clear();
  // An invalid chair would index outside the meld table. Only pungs are collected, since they are
  // what a fourth card can still turn into a kong.
  if (me_ < Zelmo::GAME_PLAYER) {
    for (int i = 0; i < scene.cbWeaveCount[me_] && i < Zelmo::MAX_MELDS; ++i)
      if (scene.WeaveItemArray[me_][i].dwKind == Zelmo::kActPung) pungs_.push_back(scene.WeaveItemArray[me_][i].cbCard);
  }
  const dword mask = scene.dwActionMask;
  // On the bot's own turn the scene stands in for the draw message, and the move is the same as in
  // onSendCard(). On another chair's turn a mask means a claim is still open.
  if (scene.wCurrentUser == me_) {
    later([this, mask] {
      const Answer answer = policy_.answerTurn(mask, hand_, pungs_, wild_);
      if (answer.code) return sendAnswer(answer);
      if (mask) sendAnswer(Answer{});
      discard();
    });
  } else if (mask) {
    const BYTE card = scene.cbActionCard;
    later([this, mask, card] { sendAnswer(policy_.answerClaim(mask, card, hand_, wild_)); });
  }
}

// ---- requests ----

void BotPlayer::sendGame(word sub, const void* data, int size) {
  room_->GFSendData(MDM_GF_GAME, sub, const_cast<void*>(data), size);
}

void BotPlayer::sendAnswer(const Answer& answer) {
  if (options_.trace) lines_("move operate " + std::to_string(answer.code) + " " + std::to_string(answer.card));
  Zelmo::CMD_C_OperateCard operate{answer.code, answer.card};
  sendGame(Zelmo::SUB_C_OPERATE_CARD, &operate, sizeof operate);
}

void BotPlayer::discard() {
  if (hand_.empty()) return;
  Zelmo::CMD_C_OutCard out{policy_.chooseDiscard(hand_, wild_)};
  if (options_.trace) lines_("move discard " + std::to_string(out.cbCardData));
  // Taken just before sending, so the latency covers the whole way to the broadcast in
  // onOutCard().
  if (micros_) discardSentUs_ = micros_();
  sendGame(Zelmo::SUB_C_OUT_CARD, &out, sizeof out);
}

void BotPlayer::removeCards(BYTE card, int count) {
  // Stops quietly when the card runs out: asked for two with one held, it removes that one.
  for (int i = 0; i < count; ++i) {
    auto it = std::find(hand_.begin(), hand_.end(), card);
    if (it == hand_.end()) return;
    hand_.erase(it);
  }
}

}  // namespace bot
