/*
 * Answers the three game-record requests by loading rooms or deals from the record store,
 * converting them to stream messages and sending them back. The room list and the single room
 * share totalRecord, which builds its deals with childRecord. Both keep their reply within
 * kClientSafePayload, the list by leaving out rooms and the single room by leaving out replays.
 */
#include "server/login/RecordService.h"

#include "GameLib/Platform/PFDefine/msg/CMD_GameRecord.h"
#include "GameLib/Platform/PFDefine/msg/CMD_Individual.h"
#include "server/core/GbkText.h"
#include "server/login/Replies.h"

namespace server {
namespace {

tagPrivateRandRecordChild childRecord(const DealRecord& deal) {
  tagPrivateRandRecordChild child;
  child.iRecordValue = deal.index;
  child.iRecordChildID = static_cast<int>(deal.id);
  child.kScore = deal.scores;
  if (!deal.replay.empty()) child.kRecordGame.pushValue(deal.replay.data(), int(deal.replay.size()));
  child.kPlayTime = toSystemTime(deal.time);
  return child;
}

// Measures by serialising the whole record, so each call costs a full pass. The parameter is not
// const because StreamValue serves reading as well as writing.
size_t streamedSize(tagPrivateRandTotalRecord& total) {
  datastream stream;
  total.StreamValue(stream, true);
  return stream.size();
}

tagPrivateRandTotalRecord totalRecord(const RoomRecord& room) {
  tagPrivateRandTotalRecord total;
  total.iRoomNum = room.roomNum;
  // The three player lists run in parallel: one index is one player in all of them.
  for (const RoomPlayer& p : room.players) {
    total.kUserID.push_back(static_cast<int>(p.userId));
    total.kNickName.push_back(utf8ToGbk(p.nickname));
    total.kScore.push_back(p.totalScore);
  }
  total.kPlayTime = toSystemTime(room.time);
  for (const DealRecord& d : room.deals) total.kRecordChild.push_back(childRecord(d));
  total.iRecordID = static_cast<int>(room.id);
  total.kRecordText = utf8ToGbk(room.text);
  return total;
}

bool onList(LoginConnection& c, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_GetGameRecordList request;
  if (!readFixed(payload, request)) return false;
  tagPrivateRandTotalRecordList list;
  size_t size = 8;  // the leading value and the count
  for (const RoomRecord& room : context.records.roomsOfPlayer(request.dwUserID)) {
    tagPrivateRandTotalRecord total = totalRecord(room);
    datastream one;
    total.StreamValue(one, true);
    // Stops at the first room that does not fit instead of skipping it, so the list has no gaps.
    // With a limit of 1000 and rooms of 500, 400 and 200 bytes, 8 + 500 + 400 = 908 fits and the
    // third would make 1108.
    if (size + one.size() > kClientSafePayload) break;  // the newest rooms that fit
    size += one.size();
    list.kList.push_back(std::move(total));
  }
  return sendStream(c, MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_LIST, list);
}

bool onTotal(LoginConnection& c, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_GetGameRecord request;
  if (!readFixed(payload, request)) return false;
  RoomRecord room;
  tagPrivateRandTotalRecord total;
  if (context.records.room(request.dwRecordID, room)) total = totalRecord(room);
  // Replays ride along while the reply fits one packet the client can take; the rest
  // go without theirs (each deal's own request brings it).
  if (streamedSize(total) > kClientSafePayload) {
    // All replays are dropped first, then put back in deal order until one no longer fits.
    for (tagPrivateRandRecordChild& child : total.kRecordChild) child.kRecordGame = datastream();
    for (size_t i = 0; i < total.kRecordChild.size(); ++i) {
      // The index matches because totalRecord adds exactly one child per deal, in order. For an
      // unknown room there are no children, so room is not read.
      const DealRecord& deal = room.deals[i];
      if (deal.replay.empty()) continue;
      total.kRecordChild[i].kRecordGame.pushValue(deal.replay.data(), int(deal.replay.size()));
      if (streamedSize(total) > kClientSafePayload) {
        // The replay that went over the limit is taken out again, and later ones are not tried
        // even if they are smaller.
        total.kRecordChild[i].kRecordGame = datastream();
        break;
      }
    }
  }
  return sendStream(c, MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_TOTAL, total);
}

// Uses the same request record as onTotal, but here dwRecordID is looked up as a deal id, not a
// room id.
bool onChild(LoginConnection& c, ServerContext& context, const std::vector<uint8_t>& payload) {
  CMD_GP_GetGameRecord request;
  if (!readFixed(payload, request)) return false;
  DealRecord deal;
  tagPrivateRandRecordChild child;
  if (context.records.deal(request.dwRecordID, deal)) child = childRecord(deal);
  return sendStream(c, MDM_GP_USER_SERVICE, SUB_GP_GAME_RECORD_CHILD, child);
}

}  // namespace

void registerRecordService(LoginServer& server, ServerContext& context) {
  using Fn = bool (*)(LoginConnection&, ServerContext&, const std::vector<uint8_t>&);
  const std::pair<uint16_t, Fn> routes[] = {
      {SUB_GP_GAME_RECORD_LIST, onList}, {SUB_GP_GAME_RECORD_TOTAL, onTotal}, {SUB_GP_GAME_RECORD_CHILD, onChild}};
  for (const auto& [sub, fn] : routes) {
    // The function pointer is copied into the handler, so it outlives this loop; context is held
    // by reference and must outlive the routes.
    server.route(MDM_GP_USER_SERVICE, sub,
                 [&context, fn = fn](LoginConnection& c, const std::vector<uint8_t>& p) { return fn(c, context, p); });
  }
}

}  // namespace server
