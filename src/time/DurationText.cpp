#include "time/DurationText.h"

#include <cmath>
#include <cstdlib>

#include "time/Calendars.h"

namespace qv {
namespace {

std::string TwoDigitField(std::int32_t value) {
  std::string text = std::to_string(value);
  return value < 10 ? "0" + text : text;
}

std::string DaysPrefix(std::int32_t days) { return days > 0 ? std::to_string(days) + "d " : ""; }

}  // namespace

std::string TimeSpanText(Extended days) {
  const TDayFraction s = SplitDayFraction(std::fabs(days));
  return (days < 0 ? "-" : "") + DaysPrefix(s.Days) + TwoDigitField(s.Hour) + ":" +
         TwoDigitField(s.Minute) + ":" + TwoDigitField(s.Second);
}

std::string TimeSpanTextHM(Extended days) {
  TDayFraction s = SplitDayFraction(std::fabs(days));
  if (s.Second > 30) ++s.Minute;
  if (s.Minute == 60) {
    s.Minute = 0;
    ++s.Hour;
  }
  if (s.Hour == 24) {
    s.Hour = 0;
    ++s.Days;
  }
  return (days < 0 ? "-" : "") + DaysPrefix(s.Days) + TwoDigitField(s.Hour) + ":" +
         TwoDigitField(s.Minute);
}

std::string TimeShiftText(std::int32_t seconds) {
  if (seconds == 0) return "";
  const TDayFraction s = SplitDayFraction(std::llabs(static_cast<long long>(seconds)) / 86400.0L);
  const std::string sign = seconds < 0 ? "-" : "+";
  std::string text = sign + std::to_string(s.Hour) + "h";
  if (s.Second != 0) return text + " " + std::to_string(s.Minute) + "m " + std::to_string(s.Second) + "s";
  if (s.Minute != 0) return text + " " + std::to_string(s.Minute) + "m";
  return text;
}

}  // namespace qv
