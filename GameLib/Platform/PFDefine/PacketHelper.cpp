/*
 * Writes and reads runs of length-and-type items in a caller's buffer. Both classes advance a byte
 * position by 4 plus the data size per item, and only after the bounds check has passed. A null
 * buffer counts as zero bytes, so no item can be added and reading reports the end at once.
 */
#include "GameLib/Platform/PFDefine/PacketHelper.h"

#include <cstring>

#include "engine/core/log.h"

CSendPacketHelper::CSendPacketHelper(void* buffer, word maxBytes)
    : m_wDataSize(0), m_wMaxBytes(buffer ? maxBytes : 0), m_pcbBuffer(static_cast<BYTE*>(buffer)) {}

bool CSendPacketHelper::AddPacket(const void* data, word size, word type) {
  // Type 0 would read back as the end of the run.
  if (!KIV_CHECK(type != 0, "described item of type 0")) return false;
  if (!KIV_CHECK(data != nullptr || size == 0, "described item without data")) return false;
  // Summed as int: in 16 bits, 65535 + 4 would wrap to 3 and could pass.
  if (static_cast<int>(size) + 4 + m_wDataSize > m_wMaxBytes) return false;
  BYTE* at = m_pcbBuffer + m_wDataSize;
  at[0] = static_cast<BYTE>(size);
  at[1] = static_cast<BYTE>(size >> 8);
  at[2] = static_cast<BYTE>(type);
  at[3] = static_cast<BYTE>(type >> 8);
  if (size) std::memcpy(at + 4, data, size);
  m_wDataSize = static_cast<word>(m_wDataSize + size + 4);
  return true;
}

bool CSendPacketHelper::AddPacket(const char* text, word type) {
  if (!text || text[0] == 0) return true;
  size_t length = std::strlen(text);
  if (length > 0xFFFF) return false;
  return AddPacket(text, static_cast<word>(length), type);
}

CRecvPacketHelper::CRecvPacketHelper(const void* buffer, word size)
    : m_wDataPos(0), m_wDataSize(buffer ? size : 0), m_pcbBuffer(static_cast<const BYTE*>(buffer)) {}

const void* CRecvPacketHelper::GetData(tagDataDescribe& describe) {
  describe.wDataSize = 0;
  describe.wDataType = 0;
  if (static_cast<int>(m_wDataPos) + 4 > m_wDataSize) return nullptr;
  const BYTE* at = m_pcbBuffer + m_wDataPos;
  word size = static_cast<word>(at[0] | (at[1] << 8));
  word type = static_cast<word>(at[2] | (at[3] << 8));
  if (static_cast<int>(m_wDataPos) + 4 + size > m_wDataSize) return nullptr;
  describe.wDataSize = size;
  describe.wDataType = type;
  m_wDataPos = static_cast<word>(m_wDataPos + 4 + size);
  // An empty item returns null just as the end does, but the position has moved on and a nonzero
  // type tells them apart.
  return size ? at + 4 : nullptr;
}
