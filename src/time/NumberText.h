#pragma once
// Locale-independent number text for the date and angle routines: a point as decimal
// separator and no thousands separator whatever the process locale, and strict readers
// that raise EConvertError on anything that is not a plain number.
#include <string>

#include "time/Numeric.h"

namespace qv {

// Removes leading and trailing blanks and control characters (everything <= ' ').
std::string TrimText(const std::string& text);

// Fixed notation with the given number of decimals (0..18), rounded to nearest
// (ties of the exact binary value to even), e.g. FormatFixed(2.5L, 0) == "2".
std::string FormatFixed(Extended value, int decimals);

// printf "%.15g": up to 15 significant digits, trailing zeros removed.
std::string FormatGeneral15(double value);

// Reads a decimal integer (optional sign, digits only, no blanks) that fits into 32 bits.
bool TryReadInteger(const std::string& text, int& value);
// As TryReadInteger; raises EConvertError "'<text>' is not a valid integer value".
int ReadInteger(const std::string& text);

// Reads a decimal number with "." as separator and optional exponent (no blanks, no
// "inf"/"nan"); raises EConvertError "'<text>' is not a valid floating point value".
Extended ReadDecimal(const std::string& text);

}  // namespace qv
