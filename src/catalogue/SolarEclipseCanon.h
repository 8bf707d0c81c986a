#pragma once
// The canon of solar eclipses (Espenak & Meeus, "Five Millennium Canon of Solar
// Eclipses: -1999 to +3000", NASA/TP-2006-214141): every solar eclipse of the years
// -1999..3000 with its catalogue number, Saros series and type code, computed with the
// engine's Sun and Moon.
#include <string>
#include <vector>

#include "catalogue/SolarEclipseSearch.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {

// Years of the canon (astronomical, inclusive). Catalogue numbers are those of NASA's
// canon, from 1 at the first eclipse of kSolarCanonFirstYear (CanonNumbering.h).
inline constexpr int kSolarCanonFirstYear = -1999;
inline constexpr int kSolarCanonLastYear = 3000;

struct TSolarCanonEntry {
  TSolarEclipse FEclipse;
  int FCatNo = 0;
  int FSaros = 0;
  // "P", "A", "T" or "H" with at most one suffix: the path suffix of
  // TSolarEclipseGreatest ("n", "s", "+", "-", "2", "3") if any, else "m" for the
  // middle of its Saros series (not partial) or "b"/"e" for the first/last (partial).
  std::string FType;
};

// The canon's eclipses whose greatest eclipse falls in the years yearFrom..yearTo
// (clamped to -1999..3000), in date order. Catalogue numbers and Saros suffixes do not
// depend on the years asked for: the eclipses between the canon's number mark before
// yearFrom and yearFrom are counted, and every series is followed to its ends, beyond
// the canon's years where it crosses them. An eclipse the canon does not list has
// catalogue number 0.
std::vector<TSolarCanonEntry> SolarEclipseCanon(TEphemerisContext& ctx, int yearFrom,
                                                int yearTo);

// Type code of an eclipse from its kind, path suffix and place in its Saros series.
std::string SolarEclipseTypeCode(char kind, char pathSuffix, bool sarosMiddle,
                                 bool sarosFirst, bool sarosLast);

}  // namespace qv
