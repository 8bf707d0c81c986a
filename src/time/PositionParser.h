#pragma once
// Reads a geographic position typed by the user: "52° 30' 15'' N", "52 30 15 N",
// "13 30 E" or decimal degrees "52.5 N". The compass letter (either case) gives the
// sign: E and S negative (longitude is positive to the west). Every failure raises
// EConvertError with a message naming the offending part.
#include <string>

#include "time/DegAngle.h"
#include "time/DateErrors.h"

namespace qv {

struct TParsedPosition {
  char Letter = 'N';  // 'N', 'S', 'E' or 'W', upper case
  TDegAngle Angle;
};

// Degrees 0..180, minutes 0..59, seconds 0..59 as integers; decimal degrees (two items)
// are not range checked here.
TParsedPosition ParsePosition(const std::string& text);

// Latitude: letter N or S and at most 90 degrees.
TDegAngle ParseLatitude(const std::string& text);

// Longitude: letter E or W; beyond 180 degrees it is read the other way round the
// globe (190° E is 170° W).
TDegAngle ParseLongitude(const std::string& text);

}  // namespace qv
