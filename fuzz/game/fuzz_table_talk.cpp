// The table-talk reader on arbitrary bytes: an accepted message must describe exactly
// the bytes it came in, its text must be terminated inside its field, and the clip it
// points to must lie inside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "GameLib/Game/Game/TableTalk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMD_GR_C_TableTalk head;
  const BYTE* voice = nullptr;
  if (size > 1 << 20) return 0;
  if (!table_talk::readTalk(data, static_cast<int>(size), head, voice)) return 0;
  if (head.cbType > 3) std::abort();
  if (std::memchr(head.strString, 0, sizeof head.strString) == nullptr) std::abort();
  const size_t clip = head.cbType == 0 ? head.iTalkSize : 0;
  if (sizeof head + clip != size || clip > LEN_TALK_VOICE) std::abort();
  if (clip > 0) {
    if (voice != data + sizeof head) std::abort();
    volatile uint8_t sum = 0;
    for (size_t i = 0; i < clip; ++i) sum = static_cast<uint8_t>(sum + voice[i]);
  } else if (voice != nullptr) {
    std::abort();
  }
  return 0;
}
