/*
 * Formats UT instants and numbers as text for the map files; the date text joins a sign-aware,
 * zero-padded astronomical year to a fixed month-to-second tail.
 */
#include "maps/MapText.h"

#include <cmath>
#include <cstdio>

#include "time/Calendars.h"

namespace qv {
namespace {

std::string MapYearText(int historical) {
  const int year = HistoricalToAstronomicalYear(historical);
  char buf[16];
  // A negative year keeps four digits after its sign: -584 gives "-0584", and year 0 gives "0000".
  std::snprintf(buf, sizeof buf, year < 0 ? "-%04d" : "%04d", std::abs(year));
  return buf;
}

}  // namespace

std::string MapDateTimeText(double jdUT) {
  const TCalendarDate d = JDToCalendarDate(static_cast<Extended>(jdUT), 0);
  char buf[48];
  std::snprintf(buf, sizeof buf, "-%02d-%02d %02d:%02d:%02d", d.Month, d.Day, d.Hour, d.Minute, d.Second);
  return MapYearText(d.Year) + buf;
}

std::string MapClockText(double jdUT) {
  const TCalendarDate d = JDToCalendarDate(RoundToMinute(static_cast<Extended>(jdUT)), 0);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", d.Hour, d.Minute);
  return buf;
}

std::string MapNumber(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  // A result of only '-', '0' and '.' loses its sign next: -0.001 with 2 decimals prints "-0.00",
  // returned as "0.00".
  std::string s = buf;
  // snprintf writes "." in the C locale, which the program keeps for numbers.
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
  return s;
}

}  // namespace qv
