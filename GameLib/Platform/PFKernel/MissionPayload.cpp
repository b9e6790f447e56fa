/*
 * Extracts a text from a payload that may lack a terminator.
 */
#include "GameLib/Platform/PFKernel/MissionPayload.h"

namespace mission_payload {

std::string textFrom(const void* data, int size, int offset, bool* terminated) {
  if (terminated) *terminated = false;
  if (!data || offset < 0 || size <= offset) return std::string();
  const char* begin = static_cast<const char*>(data) + offset;
  size_t room = static_cast<size_t>(size - offset);
  // With size 10 and offset 4 only 6 bytes are searched; if none is zero, all 6 become the text.
  const void* end = std::memchr(begin, 0, room);
  if (end && terminated) *terminated = true;
  return std::string(begin, end ? static_cast<const char*>(end) - begin : room);
}

}  // namespace mission_payload
