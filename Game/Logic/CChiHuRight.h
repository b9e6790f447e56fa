// The bit set in which the server describes the kinds of a winning hand ("hu rights").
// Words: right = a u32 whose low 28 bits are flags and whose top 4 bits select the
//   word it addresses; with one word every valid right has a top nibble of 0. An
//   invalid right whose complement is valid means "all but these flags".
// Hu-right keys: each of the 28 flags has a display text under the script string key
//   "HuRight" + row; getHuRightKeys lists the keys of a set's flags in display order.
// Limits: one word (MAX_RIGHT_COUNT); no dependencies beyond the wire types.
#pragma once

#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/types.h"

namespace Zelmo {

constexpr BYTE MAX_RIGHT_COUNT = 1;
constexpr BYTE HU_RIGHT_KEY_ROWS = 28;

class CChiHuRight {
 public:
  CChiHuRight();

  CChiHuRight& operator=(dword dwRight);
  CChiHuRight& operator&=(dword dwRight);
  CChiHuRight& operator|=(dword dwRight);
  CChiHuRight operator&(dword dwRight);
  CChiHuRight operator&(dword dwRight) const;
  CChiHuRight operator|(dword dwRight);
  CChiHuRight operator|(dword dwRight) const;

  bool IsEmpty() const;
  void SetEmpty();
  // Copies the words into dwRight; 0 when cbMaxCount is 0.
  BYTE GetRightData(dword dwRight[], BYTE cbMaxCount) const;
  // Clears the set and copies cbRightCount words; false above MAX_RIGHT_COUNT.
  bool SetRightData(const dword dwRight[], BYTE cbRightCount);
  bool IsValidRight(dword dwRight) const;

  // The flag bit shown by a key row (0-27); 0 for any other row.
  static dword HuRightKeyBit(BYTE cbRow);
  // The script keys ("HuRight" + row) of the flags set in the word, in display order.
  static std::vector<std::string> getHuRightKeys(dword dwRightWord);

  static dword m_dwRightMask[MAX_RIGHT_COUNT];
  static bool m_bInit;

 private:
  // Whether a right addresses word i.
  static bool addresses(dword dwRight, BYTE i);

  dword m_dwRight[MAX_RIGHT_COUNT];
};

}  // namespace Zelmo
