#pragma once
// Texts of geographic latitude and longitude; the sign goes into the compass letter.
// Longitude is positive to the west: signum 1 reads "W", -1 reads "E".
#include <string>

#include "time/DegAngle.h"

namespace qv {

// "52° 30' 00'' N" (seconds without decimals).
std::string LatitudeText(const TDegAngle& angle);
// "52° 30'  N" (to the minute; both blanks remain).
std::string LatitudeTextShort(const TDegAngle& angle);
// "52 30 0 N": whole seconds, bare integers; the form shown while editing.
std::string LatitudeTextCompact(const TDegAngle& angle);

std::string LongitudeText(const TDegAngle& angle);
std::string LongitudeTextShort(const TDegAngle& angle);
std::string LongitudeTextCompact(const TDegAngle& angle);

}  // namespace qv
