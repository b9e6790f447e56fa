/*
 * Builds the one settings object at program load by copying a fixed table into its bytes.
 */
#include "GameLib/Platform/PFKernel/CGlobalUnits.h"

CGlobalUnits gGlobalUnits;

CGlobalUnits::CGlobalUnits() { InitGlobalUnits(); }

void CGlobalUnits::InitGlobalUnits() {
  static const BYTE kDefaults[kSettingCount] = {0, 1, 1, 1, 0, 0, 1, 1};
  for (int i = 0; i < kSettingCount; ++i) m_cbSettings[i] = kDefaults[i];
  LoadParameter();
}
