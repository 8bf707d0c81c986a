#include "time/AngleText.h"

#include <algorithm>
#include <cmath>

#include "time/NumberText.h"

namespace qv {
namespace {

constexpr const char* kDegreeSign = "\xC2\xB0";  // UTF-8 of U+00B0

std::string TwoDigits(std::int32_t value) {
  std::string text = std::to_string(value);
  return value < 10 ? "0" + text : text;
}

// Seconds with the given decimals and two integer digits: 07, 07.3, 07.25.
std::string SecondsText(Extended seconds, int decimals) {
  std::string text = FormatFixed(seconds, decimals);
  return seconds < 10 ? "0" + text : text;
}

// Rounds seconds to `decimals` decimals (halves to even) and carries a full minute.
// Returns the rounded seconds; deg and min are adjusted in place.
Extended RoundSeconds(TDegAngle& angle, int decimals) {
  const Extended scale = std::pow(10.0L, decimals);
  Extended seconds = std::nearbyint(angle.sec * scale) / scale;
  if (seconds >= 60.0L) {
    seconds = 0;
    ++angle.min;
  }
  if (angle.min >= 60) {
    angle.min = 0;
    ++angle.deg;
  }
  return seconds;
}

}  // namespace

std::string FormatDegrees(const TDegAngle& angle, int secondDigits) {
  secondDigits = std::clamp(secondDigits, 0, 3);
  TDegAngle a = angle;
  const std::string sign = a.signum == -1 ? "-" : "";
  if (secondDigits == 0) {
    if (a.sec > 30.0L) ++a.min;
    if (a.min >= 60) {
      a.min = 0;
      ++a.deg;
    }
    if (a.deg == 360) a.deg = 0;
    return sign + std::to_string(a.deg) + kDegreeSign + " " + TwoDigits(a.min) + "' ";
  }
  const int decimals = secondDigits - 1;
  const Extended seconds = RoundSeconds(a, decimals);
  if (a.deg == 360) a.deg = 0;
  return sign + std::to_string(a.deg) + kDegreeSign + " " + TwoDigits(a.min) + "' " +
         SecondsText(seconds, decimals) + "''";
}

std::string FormatHours(const TDegAngle& angle, int secondDigits) {
  secondDigits = std::clamp(secondDigits, 0, 3);
  TDegAngle a = angle;
  const std::string sign = a.signum == -1 ? "-" : "";
  if (secondDigits == 0) {
    // Decimal minutes to one decimal; 59.95 and above show as the next hour.
    Extended minutes = std::nearbyint((a.min + a.sec / 60.0L) * 10.0L) / 10.0L;
    if (minutes >= 60.0L) {
      minutes = 0;
      ++a.deg;
    }
    if (a.deg >= 24) a.deg = 0;
    std::string text = FormatFixed(minutes, 1);
    if (minutes < 10) text = "0" + text;
    return sign + std::to_string(a.deg) + "h " + text + "m";
  }
  const int decimals = secondDigits - 1;
  const Extended seconds = RoundSeconds(a, decimals);
  if (a.deg >= 24) a.deg = 0;
  return sign + std::to_string(a.deg) + "h " + TwoDigits(a.min) + "m " +
         SecondsText(seconds, decimals) + "s";
}

}  // namespace qv
