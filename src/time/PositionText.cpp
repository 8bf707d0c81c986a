#include "time/PositionText.h"

#include <cmath>

#include "time/AngleText.h"

namespace qv {
namespace {

TDegAngle Magnitude(const TDegAngle& angle) {
  TDegAngle positive = angle;
  positive.signum = 1;
  return positive;
}

std::string CompactText(const TDegAngle& angle) {
  TDegAngle a = angle;
  auto seconds = static_cast<std::int32_t>(std::nearbyint(a.sec));
  if (seconds >= 60) {
    seconds = 0;
    ++a.min;
  }
  if (a.min >= 60) {
    a.min = 0;
    ++a.deg;
  }
  return std::to_string(a.deg) + " " + std::to_string(a.min) + " " + std::to_string(seconds);
}

const char* NorthSouth(const TDegAngle& angle) { return angle.signum == 1 ? " N" : " S"; }
const char* WestEast(const TDegAngle& angle) { return angle.signum == 1 ? " W" : " E"; }

}  // namespace

std::string LatitudeText(const TDegAngle& angle) {
  return FormatDegrees(Magnitude(angle), 1) + NorthSouth(angle);
}

std::string LatitudeTextShort(const TDegAngle& angle) {
  return FormatDegrees(Magnitude(angle), 0) + NorthSouth(angle);
}

std::string LatitudeTextCompact(const TDegAngle& angle) {
  return CompactText(angle) + NorthSouth(angle);
}

std::string LongitudeText(const TDegAngle& angle) {
  return FormatDegrees(Magnitude(angle), 1) + WestEast(angle);
}

std::string LongitudeTextShort(const TDegAngle& angle) {
  return FormatDegrees(Magnitude(angle), 0) + WestEast(angle);
}

std::string LongitudeTextCompact(const TDegAngle& angle) {
  return CompactText(angle) + WestEast(angle);
}

}  // namespace qv
