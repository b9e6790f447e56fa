// Wire forms of the individual conversation: the modification request with its
// described items, the agent binding request, and the individual record reply.
#include <cstring>

#include "GameLib/Platform/PFDefine/PacketHelper.h"
#include "GameLib/Platform/PFKernel/CGPIndividualMission.h"
#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace individual_packet {
using wire::fieldText;

namespace {

// Bounds the whole payload, fixed part included. The item area left after the 38-byte fixed part
// is 32722 bytes, which still fits the 16-bit length that the packet helper takes.
const size_t kMaxModifyBytes = 32760;

// Takes an item of the reply into `target` unless it is longer than `limit`.
void takeItem(std::string& target, const void* item, word size, size_t limit) {
  // An over-long item is dropped whole rather than cut, so the target keeps what it held. An item
  // of exactly `limit` bytes is taken, since the string needs no room for a terminator.
  if (size > limit) return;
  target.assign(static_cast<const char*>(item), size);
}

}  // namespace

void setText(char* field, size_t fieldSize, const std::string& text) {
  if (!field || fieldSize == 0) return;
  // One byte is held back for the terminator: a 12-byte field takes at most 11 bytes of text.
  size_t length = text.size() < fieldSize - 1 ? text.size() : fieldSize - 1;
  std::memcpy(field, text.data(), length);
  // Clears the whole tail, not just one byte, so nothing of a longer earlier text goes out with
  // the record.
  std::memset(field + length, 0, fieldSize - length);
}

std::vector<BYTE> modification(const tagModifyIndividual& record, dword userID, const char* password) {
  // Allocated at full size because the helper writes the items in place; the resize at the end
  // trims it to what was used.
  std::vector<BYTE> payload(kMaxModifyBytes, 0);
  CMD_GP_ModifyIndividual fixed;
  std::memset(&fixed, 0, sizeof fixed);
  fixed.cbGender = record.cbGender;
  fixed.dwUserID = userID;
  if (password) setText(fixed.szPassword, sizeof fixed.szPassword, password);
  std::memcpy(payload.data(), &fixed, sizeof fixed);

  CSendPacketHelper items(payload.data() + sizeof fixed, static_cast<word>(kMaxModifyBytes - sizeof fixed));
  const std::pair<std::string, word> fields[] = {
      {fieldText(record.szNickName), DTP_GP_UI_NICKNAME},     {fieldText(record.szUnderWrite), DTP_GP_UI_UNDER_WRITE},
      {fieldText(record.szUserGps), DTP_GP_UI_USER_GPS},      {fieldText(record.szText8), DTP_GP_UI_TEXT_8},
      {fieldText(record.szText6), DTP_GP_UI_TEXT_6},          {fieldText(record.szMobilePhone), DTP_GP_UI_MOBILE_PHONE},
      {fieldText(record.szText4), DTP_GP_UI_TEXT_4},          {fieldText(record.szText5), DTP_GP_UI_TEXT_5},
      {fieldText(record.szText9), DTP_GP_UI_TEXT_9},          {fieldText(record.szHeadHttp), DTP_GP_UI_HEAD_HTTP},
      {fieldText(record.szUserChannel), DTP_GP_UI_CHANNEL},   {fieldText(record.szText13), DTP_GP_UI_TEXT_13}};
  // The table order is the order on the wire. The table owns copies of the texts, so each c_str()
  // stays valid during its call.
  for (const auto& [text, type] : fields) items.AddPacket(text.c_str(), type);
  // The helper starts behind the fixed part and counts item bytes only, so 100 bytes of items give
  // a payload of 138.
  payload.resize(sizeof fixed + items.GetDataSize());
  return payload;
}

CMD_GP_ModifySpreader spreader(dword userID, const std::string& password, const std::string& agent) {
  CMD_GP_ModifySpreader request;
  std::memset(&request, 0, sizeof request);
  request.dwUserID = userID;
  setText(request.szPassword, sizeof request.szPassword, password);
  setText(request.szSpreader, sizeof request.szSpreader, agent);
  return request;
}

bool readIndividual(const void* data, int size, TAG_UserIndividual& record) {
  CMD_GP_UserIndividual fixed;
  // The cast keeps the comparison signed, so a negative size is rejected instead of turning into a
  // huge unsigned one.
  if (!data || size < static_cast<int>(sizeof fixed)) return false;
  std::memcpy(&fixed, data, sizeof fixed);
  // Reset only after the size check: a rejected reply leaves the caller's record untouched, and an
  // accepted one carries over no texts from an earlier reply.
  record = TAG_UserIndividual();
  record.dwUserID = fixed.dwUserID;
  record.dwUserStarValue = fixed.dwUserStarValue;
  record.dwUserStarCount = fixed.dwUserStarCount;

  int rest = size - static_cast<int>(sizeof fixed);
  // The helper's length is 16 bits wide. Without the cap a rest of 65537 bytes would wrap to 1;
  // with it, the first 65535 are read.
  CRecvPacketHelper items(static_cast<const BYTE*>(data) + sizeof fixed, static_cast<word>(rest > 0xFFFF ? 0xFFFF : rest));
  tagDataDescribe describe;
  for (;;) {
    const void* item = items.GetData(describe);
    // Type 0 is the only way out of the loop, so it is tested before the null check, which merely
    // skips an item without data.
    if (describe.wDataType == 0) break;
    if (!item) continue;
    switch (describe.wDataType) {
      case DTP_GP_UI_USER_GPS: takeItem(record.kUserGps, item, describe.wDataSize, LEN_USER_GPS); break;
      case DTP_GP_UI_HEAD_HTTP: takeItem(record.kHeadHttp, item, describe.wDataSize, LEN_HEAD_HTTP); break;
      case DTP_GP_UI_IP: takeItem(record.kUserIP, item, describe.wDataSize, LEN_USER_IP); break;
      case DTP_GP_UI_CHANNEL: takeItem(record.kUserChannel, item, describe.wDataSize, LEN_USER_CHANNEL); break;
      default: break;
    }
  }
  return true;
}

}  // namespace individual_packet
