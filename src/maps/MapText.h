#pragma once
// Texts of the map files: instants in UT and numbers with "." whatever the locale.
#include <string>

namespace qv {

// "2024-04-08 18:17:20": astronomical year (0 = 1 BC, "-0584"), Julian calendar before
// 1582 October 15, to the nearest second.
std::string MapDateTimeText(double jdUT);
// "18:17" to the nearest minute.
std::string MapClockText(double jdUT);
// Fixed-point text with `decimals` digits after the point ("-0" printed as "0").
std::string MapNumber(double value, int decimals);
// The text escaped for XML character data and attribute values.
std::string XmlEscaped(const std::string& text);

}  // namespace qv
