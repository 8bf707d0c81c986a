#include "tables/TableTypes.h"

#include <cmath>

namespace qv {

bool IsValidTableType(int type) { return type >= 0 && type < kTableTypeCount; }

bool UsesMonthRange(TTableType type) { return type == ttRCS || type == ttTwilight; }

bool IsLocalTableType(TTableType type) {
  return type == ttSE || type == ttLE || type == ttTT || type == ttRCS || type == ttTwilight;
}

std::string TableTypeCaption(TTableType type) {
  switch (type) {
    case ttEquinoxesAndSolstices: return "Equinoxes and Solstices";
    case ttPeriapsisAndApoapsis:
      return "Planets in perihelion, aphelion, and nodes / Moon in perigee, apogee and nodes";
    case ttConjunctionsAndElongations:
      return "Conjunctions, greatest elongations, and stations of the inferior planets";
    case ttConjunctionsAndOppositions:
      return "Conjunctions, oppositions, and stations of the superior planets";
    case ttLunarPhases: return "Phases of the Moon";
    case tt5MCSE: return "Five Millennium Canon of Solar Eclipses";
    case tt5MCLE: return "Five Millennium Canon of Lunar Eclipses";
    case ttSE: return "Local circumstances of solar eclipses";
    case ttLE: return "Local circumstances of lunar eclipses";
    case ttGT: return "Transits of Mercury and Venus, geocentric phase";
    case ttTT: return "Transits of Mercury and Venus, local circumstances";
    case ttRCS: return "Times of rise, culmination, and set";
    case ttTwilight: return "Twilight and dark sky, night by night";
  }
  return {};
}

TBodySet TableTypeAllowedBodies(TTableType type) {
  switch (type) {
    case ttEquinoxesAndSolstices:
    case tt5MCSE:
    case ttSE:
    case ttTwilight: return {bcSun};
    case ttPeriapsisAndApoapsis:
      return {bcMercury, bcVenus, bcMars, bcJupiter, bcSaturn, bcUranus, bcNeptune, bcMoon, bcEarth};
    case ttConjunctionsAndElongations:
    case ttGT:
    case ttTT: return {bcMercury, bcVenus};
    case ttConjunctionsAndOppositions: return {bcMars, bcJupiter, bcSaturn, bcUranus, bcNeptune};
    case ttLunarPhases:
    case tt5MCLE:
    case ttLE: return {bcMoon};
    case ttRCS:
      return {bcMercury, bcVenus, bcMars, bcJupiter, bcSaturn, bcUranus, bcNeptune, bcPluto,
              bcMoon, bcSun};
  }
  return {};
}

std::uint8_t TableTypeBodyOnSelection(TTableType type, std::uint8_t currentBody) {
  switch (type) {
    case ttEquinoxesAndSolstices:
    case tt5MCSE:
    case ttSE:
    case ttTwilight: return bcSun;
    case ttLunarPhases:
    case tt5MCLE:
    case ttLE: return bcMoon;
    case ttGT:
    case ttTT: return bcMercury;
    case ttPeriapsisAndApoapsis:
      return TableTypeAllowedBodies(type).Contains(currentBody) ? currentBody : std::uint8_t{bcEarth};
    case ttConjunctionsAndElongations:
      return TableTypeAllowedBodies(type).Contains(currentBody) ? currentBody : std::uint8_t{bcVenus};
    case ttConjunctionsAndOppositions:
      return TableTypeAllowedBodies(type).Contains(currentBody) ? currentBody : std::uint8_t{bcMars};
    case ttRCS:
      return TableTypeAllowedBodies(type).Contains(currentBody) ? currentBody : std::uint8_t{bcSun};
  }
  return currentBody;
}

int TableSizeYearLimit(TTableType type, std::uint8_t body) {
  // Table types x body codes 0..13; 0 = no limit.
  static constexpr int kLimits[kTableTypeCount][14] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5000, 0, 0, 0},        // seasons: Sun
      {1205, 3066, 0, 0, 0, 0, 0, 0, 0, 376, 0, 0, 0, 5000},  // apsides
      {3170, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},          // inferior planets
      {0, 0, 0, 0, 5462, 5174, 0, 0, 0, 0, 0, 0, 0, 0},       // superior planets
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 403, 0, 0, 0, 0},           // lunar phases
      {}, {}, {}, {}, {}, {}, {}, {}};
  if (!IsValidTableType(type) || body > 13) return 0;
  return kLimits[type][body];
}

bool TableSizeNeedsQuestion(TTableType type, std::uint8_t body, double spanDays) {
  const int limit = TableSizeYearLimit(type, body);
  if (limit == 0) return false;
  const double years = std::nearbyint(std::fabs(spanDays) / 365.25);  // halves to even
  return years > limit;
}

}  // namespace qv
