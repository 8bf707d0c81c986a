#pragma once
// The 88 constellations of the IAU, indexed 1..88 in the alphabetical order of their
// Latin names; index 0 is the unknown constellation (empty texts). Names and genitives
// in plain ASCII letters (Bootes, Bootis), one entry for Serpens.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr std::int32_t ConstellationCount = 88;

extern const std::array<const char*, ConstellationCount + 1> ConstellationAbbreviations;
extern const std::array<const char*, ConstellationCount + 1> ConstellationNames;
extern const std::array<const char*, ConstellationCount + 1> ConstellationGenitives;

// Index 1..88 of the constellation whose abbreviation, name or genitive equals the text
// without regard to case (surrounding blanks ignored); 0 when none matches.
std::int32_t ConstellationIndex(const std::string& text);

// Text of a table cell holding a constellation index: the abbreviation of the rounded
// index, empty outside 1..88.
std::string ConstellationCellText(double index);

}  // namespace qv
