#include "GameLib/Game/Game/TableTalk.h"

#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace table_talk {

bool readTalk(const void* data, int size, CMD_GR_C_TableTalk& head, const BYTE*& voice) {
  voice = nullptr;
  if (!data || size < static_cast<int>(sizeof head)) return false;
  if (!wire::readRecord(data, size, head, wire::RecordSize::AtLeast)) return false;
  if (head.cbType > TALK_EXPRESSION) return false;
  head.strString[LEN_TALK_TEXT - 1] = 0;
  const long long rest = static_cast<long long>(size) - static_cast<long long>(sizeof head);
  if (head.cbType != TALK_VOICE) return rest == 0;
  if (head.iTalkSize > LEN_TALK_VOICE || rest != static_cast<long long>(head.iTalkSize)) return false;
  if (head.iTalkSize > 0) voice = static_cast<const BYTE*>(data) + sizeof head;
  return true;
}

}  // namespace table_talk
