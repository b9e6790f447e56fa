// The date-time record servers put into their messages: eight unsigned 16-bit fields
// (the Windows SYSTEMTIME layout, packed), and its display text.
// No dependencies beyond UtilityString.
#pragma once

#include <cstdint>
#include <string>

struct systemtime {
  uint16_t wYear = 0;
  uint16_t wMonth = 0;  // 1 to 12
  uint16_t wDayOfWeek = 0;
  uint16_t wDay = 0;  // day of month
  uint16_t wHour = 0;
  uint16_t wMinute = 0;
  uint16_t wSecond = 0;
  uint16_t wMilliseconds = 0;

  // The value zero-padded to at least `width` digits.
  static std::string paseInt(int value, int width);
  // "Y-MM-DD\nhh:mm:ss" (day of week and milliseconds not shown).
  std::string toString1() const;
};
static_assert(sizeof(systemtime) == 16, "systemtime is the 16-byte wire record");
