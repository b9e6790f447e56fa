/*
 * Joins the record's fields into two lines of text, padding all but the year, so month 3 shows as
 * 03.
 */
#include "GameLib/Game/Script/systemtime.h"

#include "GameLib/Game/Script/UtilityString.h"

std::string systemtime::paseInt(int value, int width) { return utility::paseInt(value, width); }

std::string systemtime::toString1() const {
  return std::to_string(wYear) + "-" + paseInt(wMonth, 2) + "-" + paseInt(wDay, 2) + "\n" + paseInt(wHour, 2) + ":" +
         paseInt(wMinute, 2) + ":" + paseInt(wSecond, 2);
}
