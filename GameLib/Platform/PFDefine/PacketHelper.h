// Described items: a run of self-describing data items behind a fixed record.
// Each item is a tagDataDescribe {wDataSize, wDataType} (4 bytes, little-endian)
// followed by wDataSize data bytes, no terminator, no padding. Type 0 ends a run.
// CSendPacketHelper writes items into a caller's buffer and refuses one that does not
// fit; CRecvPacketHelper reads them and treats an item that would run past the valid
// bytes as the end. Neither owns its buffer.
#pragma once

#include "GameLib/Platform/PFDefine/types.h"

#pragma pack(push, 1)
struct tagDataDescribe {
  word wDataSize;
  word wDataType;
};
#pragma pack(pop)

class CSendPacketHelper {
 public:
  CSendPacketHelper(void* buffer, word maxBytes);

  word GetDataSize() const { return m_wDataSize; }
  void* GetDataBuffer() const { return m_pcbBuffer; }

  // Appends one item; false (nothing written) when it does not fit or is malformed.
  bool AddPacket(const void* data, word size, word type);
  // Appends a text without its terminator; an empty text adds nothing and succeeds.
  bool AddPacket(const char* text, word type);

 private:
  word m_wDataSize;
  word m_wMaxBytes;
  BYTE* m_pcbBuffer;
};

class CRecvPacketHelper {
 public:
  CRecvPacketHelper(const void* buffer, word size);

  // The next item's data (null when its size is 0); at the end, or when an item would
  // run past the valid bytes, describe becomes {0, 0}, null is returned and the
  // position stays.
  const void* GetData(tagDataDescribe& describe);

 private:
  word m_wDataPos;
  word m_wDataSize;
  const BYTE* m_pcbBuffer;
};
