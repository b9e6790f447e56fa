// Hu-right bit set: word selection by the top nibble, complemented rights, key rows.
#include "Game/Logic/CChiHuRight.h"

#include <cstring>

namespace Zelmo {

namespace {

// The two masks are exact complements, so the flags and the selector nibble of a right can be
// taken apart and joined again without losing a bit.
constexpr dword kFlagMask = 0x0FFFFFFF;
constexpr dword kWordMask = 0xF0000000;

// Flag bit of each key row, in display order.
constexpr dword kHuRightKeyBits[HU_RIGHT_KEY_ROWS] = {
    1u << 0,  1u << 1,  1u << 2,  1u << 3,  1u << 4,  1u << 5,  1u << 6,
    1u << 7,  1u << 8,  1u << 9,  1u << 10, 1u << 14, 1u << 15, 1u << 16,
    1u << 17, 1u << 11, 1u << 12, 1u << 13, 1u << 18, 1u << 19, 1u << 20,
    1u << 21, 1u << 22, 1u << 23, 1u << 24, 1u << 25, 1u << 26, 1u << 27,
};

}  // namespace

dword CChiHuRight::m_dwRightMask[MAX_RIGHT_COUNT];
bool CChiHuRight::m_bInit = false;

CChiHuRight::CChiHuRight() {
  std::memset(m_dwRight, 0, sizeof(m_dwRight));
  // The table is shared by all objects, so only the first constructor fills it.
  if (!m_bInit) {
    m_bInit = true;
    for (BYTE i = 0; i < MAX_RIGHT_COUNT; i++) {
      m_dwRightMask[i] = (i == 0) ? 0 : (static_cast<dword>(1u << (i - 1)) << 28);
    }
  }
}

// Word 0 has the mask 0, which no AND can match, so it is recognised by an empty top nibble
// instead: 0x00000010 addresses word 0.
bool CChiHuRight::addresses(dword dwRight, BYTE i) {
  return (dwRight & m_dwRightMask[i]) != 0 || (i == 0 && dwRight <= kFlagMask);
}

// The whole nibble must equal one table entry, so a nibble that matches no single word is refused.
bool CChiHuRight::IsValidRight(dword dwRight) const {
  const dword top = dwRight & kWordMask;
  for (BYTE i = 0; i < MAX_RIGHT_COUNT; i++) {
    if (m_dwRightMask[i] == top) return true;
  }
  return false;
}

CChiHuRight& CChiHuRight::operator=(dword dwRight) {
  dword fill = 0;
  if (!IsValidRight(dwRight)) {
    dwRight = ~dwRight;
    // Neither the value nor its complement names a word, as with 0x10000000 and 0xEFFFFFFF, so the
    // set stays as it was.
    if (!IsValidRight(dwRight)) return *this;
    fill = kFlagMask;
  }
  for (BYTE i = 0; i < MAX_RIGHT_COUNT; i++) {
    m_dwRight[i] = addresses(dwRight, i) ? (dwRight & kFlagMask) : fill;
  }
  return *this;
}

CChiHuRight& CChiHuRight::operator&=(dword dwRight) {
  bool complemented = false;
  if (!IsValidRight(dwRight)) {
    const dword inverse = ~dwRight;
    if (!IsValidRight(inverse)) return *this;
    // The nibble comes from the inverse to find the word, the flags from the value as passed. For
    // ~0x5 this gives 0x0FFFFFFA, and the AND below clears just bits 0 and 2.
    dwRight = (inverse & kWordMask) | (dwRight & kFlagMask);
    complemented = true;
  }
  for (BYTE i = 0; i < MAX_RIGHT_COUNT; i++) {
    if (addresses(dwRight, i)) {
      m_dwRight[i] &= (dwRight & kFlagMask);
    } else if (!complemented) {
      // A plain right keeps nothing in the words it does not address; a complemented one leaves
      // them alone.
      m_dwRight[i] = 0;
    }
  }
  return *this;
}

CChiHuRight& CChiHuRight::operator|=(dword dwRight) {
  // Unlike &=, a complemented right is not tried here and changes nothing.
  if (!IsValidRight(dwRight)) return *this;
  for (BYTE i = 0; i < MAX_RIGHT_COUNT; i++) {
    if (addresses(dwRight, i)) m_dwRight[i] |= (dwRight & kFlagMask);
  }
  return *this;
}

CChiHuRight CChiHuRight::operator&(dword dwRight) {
  // The cast selects the const overload; without it the operator would call itself without end.
  return static_cast<const CChiHuRight&>(*this) & dwRight;
}

CChiHuRight CChiHuRight::operator&(dword dwRight) const {
  CChiHuRight copy = *this;
  copy &= dwRight;
  return copy;
}

CChiHuRight CChiHuRight::operator|(dword dwRight) {
  return static_cast<const CChiHuRight&>(*this) | dwRight;
}

CChiHuRight CChiHuRight::operator|(dword dwRight) const {
  CChiHuRight copy = *this;
  copy |= dwRight;
  return copy;
}

bool CChiHuRight::IsEmpty() const {
  for (BYTE i = 0; i < MAX_RIGHT_COUNT; i++) {
    if (m_dwRight[i] != 0) return false;
  }
  return true;
}

void CChiHuRight::SetEmpty() { std::memset(m_dwRight, 0, sizeof(m_dwRight)); }

BYTE CChiHuRight::GetRightData(dword dwRight[], BYTE cbMaxCount) const {
  if (dwRight == nullptr || cbMaxCount < 1) return 0;
  const BYTE count = cbMaxCount < MAX_RIGHT_COUNT ? cbMaxCount : MAX_RIGHT_COUNT;
  std::memcpy(dwRight, m_dwRight, sizeof(dword) * count);
  return count;
}

bool CChiHuRight::SetRightData(const dword dwRight[], BYTE cbRightCount) {
  if (cbRightCount > MAX_RIGHT_COUNT) return false;
  if (cbRightCount > 0 && dwRight == nullptr) return false;
  // Clearing comes after the checks, so a refused call keeps the old flags, while a count of 0
  // empties the set and succeeds.
  SetEmpty();
  if (cbRightCount > 0) std::memcpy(m_dwRight, dwRight, sizeof(dword) * cbRightCount);
  return true;
}

dword CChiHuRight::HuRightKeyBit(BYTE cbRow) {
  return cbRow < HU_RIGHT_KEY_ROWS ? kHuRightKeyBits[cbRow] : 0;
}

std::vector<std::string> CChiHuRight::getHuRightKeys(dword dwRightWord) {
  CChiHuRight right;
  right.SetRightData(&dwRightWord, 1);
  std::vector<std::string> keys;
  for (BYTE row = 0; row < HU_RIGHT_KEY_ROWS; row++) {
    // The & works on a copy, so each row tests the full word. Row 11 holds bit 14, so the word
    // 0x4000 yields "HuRight11".
    if (!(right & kHuRightKeyBits[row]).IsEmpty()) keys.push_back("HuRight" + std::to_string(row));
  }
  return keys;
}

}  // namespace Zelmo
