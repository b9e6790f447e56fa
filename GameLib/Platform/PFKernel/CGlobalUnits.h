// The global unit settings: eight setting bytes with fixed defaults (0, 1, 1, 1, 0, 0,
// 1, 1). Loading and saving do nothing, so they keep these values; the room client
// sends the sixth in its game option (GetGameOptionByte). One global object,
// gGlobalUnits.
#pragma once

#include "GameLib/Platform/PFDefine/types.h"

class CGlobalUnits {
 public:
  static const int kSettingCount = 8;

  CGlobalUnits();
  // Sets the defaults, then loads (which changes nothing).
  void InitGlobalUnits();
  void LoadParameter() {}
  void SaveParameter() {}

  BYTE GetSetting(int index) const { return index >= 0 && index < kSettingCount ? m_cbSettings[index] : 0; }
  BYTE GetGameOptionByte() const { return m_cbSettings[5]; }

 private:
  BYTE m_cbSettings[kSettingCount];
};

extern CGlobalUnits gGlobalUnits;
