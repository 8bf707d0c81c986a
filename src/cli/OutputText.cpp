/*
 * Formats numbers and instants as fixed text for the command output. Dates use astronomical year
 * numbering with a leading minus sign, and DateTimeText joins the date and the clock of one
 * calendar conversion.
 */
#include "cli/OutputText.h"

#include <cstdio>
#include <cstdlib>

namespace qv::cli {

std::string FixedText(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string LfLineBreaks(std::string text) {
  // The search restarts at the replacement point, which is enough because the single LF put in
  // cannot begin a new CR LF pair.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.replace(at, 2, "\n");
  return text;
}

std::string DateText(const TCalendarDate& date) {
  const int year = HistoricalToAstronomicalYear(date.Year);
  char buffer[64];
  // For astronomical year -1, the sign and the %04d of its absolute value give "-0001-MM-DD".
  std::snprintf(buffer, sizeof buffer, "%s%04d-%02d-%02d", year < 0 ? "-" : "", std::abs(year), date.Month,
                date.Day);
  return buffer;
}

std::string ClockText(const TCalendarDate& date) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", date.Hour, date.Minute, date.Second);
  return buffer;
}

std::string DateTimeText(Extended jd) {
  const TCalendarDate date = JDToCalendarDate(jd, 0);
  return DateText(date) + " " + ClockText(date);
}

}  // namespace qv::cli
