#include "tables/Quantities.h"

#include <stdexcept>

namespace qv {

namespace {

constexpr Extended kKmPerAU = 149597870.0L;

const TUnitInfo kUnits[kUnitCount] = {
    {"", 1.0L, {fmFloat}, 4},                                   // unNone
    {"", 1.0L, {fmFloat, fmPercent}, 4},                        // unNumeric
    {"[deg]", 1.0L, {fmFloat, fmDegAngle, fmHourAngle}, 4},     // unDegree
    {"", 0.017453292519943295L, {fmFloat}, 6},                  // unRadian
    {"[arcmin]", 60.0L, {fmFloat}, 3},                          // unArcMin
    {"[arcsec]", 3600.0L, {fmFloat}, 2},                        // unArcSec
    {"[AU]", 1.0L, {fmFloat}, 7},                               // unAU
    {"[km]", kKmPerAU, {fmFloat}, 0},                           // unKm
    {"[Radii]", 1.0L, {fmFloat}, 5},                            // unRadii
    {"[AU/d]", 1.0L, {fmFloat}, 8},                             // unAUperDay
    {"[km/s]", kKmPerAU / 86400.0L, {fmFloat}, 5},              // unKmPerSec
    {"[d]", 1.0L, {fmFloat, fmDHMS}, 4},                        // unDay
    {"", 1.0L, {fmFloat, fmPercent, fmDegAngle, fmHourAngle, fmDHMS}, 4},  // unUser
};

constexpr TUnitsOfMeasurement Units(std::initializer_list<TUnitOfMeasurement> units) {
  TUnitsOfMeasurement allowed{};
  for (TUnitOfMeasurement u : units) allowed[u] = true;
  return allowed;
}

constexpr TUnitsOfMeasurement kNoneUnits = Units({unNone, unNumeric});
constexpr TUnitsOfMeasurement kLength = Units({unAU, unKm, unRadii});
constexpr TUnitsOfMeasurement kVelocity = Units({unAUperDay, unKmPerSec});
constexpr TUnitsOfMeasurement kAngle = Units({unDegree, unRadian});
constexpr TUnitsOfMeasurement kNumeric = Units({unNumeric});
constexpr TUnitsOfMeasurement kDiameter = Units({unArcSec, unArcMin});
constexpr TUnitsOfMeasurement kAxis = Units({unAU, unKm});
constexpr TUnitsOfMeasurement kDays = Units({unDay});
constexpr TUnitsOfMeasurement kDiffAngle = Units({unArcSec, unRadian, unArcMin});
constexpr TUnitsOfMeasurement kRadii = Units({unRadii});
constexpr TUnitsOfMeasurement kNutation = Units({unArcSec, unDegree, unRadian});
constexpr TUnitsOfMeasurement kAllUnits = Units({unNone, unNumeric, unDegree, unRadian, unArcMin,
                                                 unArcSec, unAU, unKm, unRadii, unAUperDay,
                                                 unKmPerSec, unDay, unUser});

// Text, allowed units, default unit, precision (-1 = unit's), fmFloat only,
// all formats, format (-1 = fmFloat).
const TQuantityInfo kQuantities[kQuantityCount] = {
    {"", kNoneUnits, unNone, -1, false, false, -1},                  // qtyNone
    {"x", kLength, unAU, -1, false, false, -1},                      // qtyX
    {"y", kLength, unAU, -1, false, false, -1},                      // qtyY
    {"z", kLength, unAU, -1, false, false, -1},                      // qtyZ
    {"vx", kVelocity, unAUperDay, -1, false, false, -1},             // qtyVX
    {"vy", kVelocity, unAUperDay, -1, false, false, -1},             // qtyVY
    {"vz", kVelocity, unAUperDay, -1, false, false, -1},             // qtyVZ
    {"orb. vel", kVelocity, unAUperDay, -1, false, false, -1},       // qtyV
    {"longitude", kAngle, unDegree, -1, false, false, -1},           // qtyLon
    {"latitude", kAngle, unDegree, -1, false, false, -1},            // qtyLat
    {"right ascension", kAngle, unDegree, -1, false, false, -1},     // qtyRA
    {"declination", kAngle, unDegree, -1, false, false, -1},         // qtyDec
    {"azimuth", kAngle, unDegree, -1, false, false, -1},             // qtyAz
    {"altitude", kAngle, unDegree, -1, false, false, -1},            // qtyAlt
    {"distance", kLength, unAU, -1, false, false, -1},               // qtyR
    {"ang. separation", kAngle, unDegree, -1, false, false, -1},     // qtyAngSep
    {"magnitude", kNumeric, unNumeric, 2, false, false, -1},         // qtyMag
    {"phase", kNumeric, unNumeric, 2, false, false, -1},             // qtyPhase
    {"app. diameter", kDiameter, unArcSec, -1, false, false, -1},    // qtyAppDia
    {"elongation", kAngle, unDegree, -1, false, false, -1},          // qtyElong
    {"mean elong.", kAngle, unDegree, -1, false, false, -1},         // qtyMeanElong
    {"PA", kAngle, unDegree, 2, true, false, -1},                    // qtyPA
    {"l", kAngle, unDegree, 2, false, false, -1},                    // qtyLibL
    {"b", kAngle, unDegree, 2, true, false, -1},                     // qtyLibB
    {"l (sun)", kAngle, unDegree, 2, true, false, -1},               // qtyLonSun
    {"b (sun)", kAngle, unDegree, 2, true, false, -1},               // qtyLatSun
    {"col. (sun)", kAngle, unDegree, 2, true, false, -1},            // qtyColong
    {"PA (limb)", kAngle, unDegree, 2, true, false, -1},             // qtyPALimb
    {"semi maj. axis", kAxis, unAU, -1, false, false, -1},           // qtyA
    {"eccentricity", kNumeric, unNumeric, -1, false, false, -1},     // qtyE
    {"inclination", kAngle, unDegree, -1, false, false, -1},         // qtyI
    {"mean lon.", kAngle, unDegree, -1, false, false, -1},           // qtyL
    {"lon. of. peri.", kAngle, unDegree, -1, false, false, -1},      // qtyPeri
    {"lon. asc. node", kAngle, unDegree, -1, false, false, -1},      // qtyNode
    {"time span", kDays, unDay, -1, false, false, -1},               // qtyTimeSpan
    {"con.", kNumeric, unNumeric, -1, false, false, fmCns},          // qtyCns
    {"diff. longitude", kDiffAngle, unArcSec, 2, false, false, -1},  // qtydLon
    {"diff. latitude", kDiffAngle, unArcSec, 2, false, false, -1},   // qtydLat
    {"diff. right asc.", kDiffAngle, unArcSec, 2, false, false, -1}, // qtydRA
    {"diff. declination", kDiffAngle, unArcSec, 2, false, false, -1},// qtydDec
    {"diff. distance", kAxis, unAU, -1, false, false, -1},           // qtydR
    {"x (app.)", kRadii, unRadii, 4, false, false, -1},              // qtyAppX
    {"y (app.)", kRadii, unRadii, 4, false, false, -1},              // qtyAppY
    {"z (app.)", kRadii, unRadii, 4, false, false, -1},              // qtyAppZ
    {"JD", kNumeric, unNumeric, 4, false, false, -1},                // qtyJulianDay
    {"delta T", kDays, unDay, 5, false, false, -1},                  // qtyDeltaT
    {"obliquity", kAngle, unDegree, -1, false, false, -1},           // qtyObliquity
    {"general prec.", kAngle, unDegree, -1, false, false, -1},       // qtyGeneralPrec
    {"lunisol. prec.", kAngle, unDegree, -1, false, false, -1},      // qtyLuniSolPrec
    {"mean sun", kAngle, unDegree, -1, false, false, -1},            // qtyMeanSun
    {"nut. obl.", kNutation, unArcSec, -1, false, false, -1},        // qtyNutObl
    {"nut. lon.", kNutation, unArcSec, -1, false, false, -1},        // qtyNutLon
    {"equ. of time", kDays, unDay, 1, false, false, fmDHMS},         // qtyEquOfTime
    {"app. time", kDays, unDay, 1, false, false, fmDHMS},            // qtyAppTime
    {"GMST", kDays, unDay, 1, false, false, fmDHMS},                 // qtyGMST
    {"LMST", kDays, unDay, 1, false, false, fmDHMS},                 // qtyLMST
    {"", kAllUnits, unNone, 4, false, true, -1},                     // qtyUser
};

}  // namespace

const TUnitInfo& UnitInfo(TUnitOfMeasurement unit) {
  if (unit < 0 || unit >= kUnitCount) throw std::out_of_range("Unit of measurement out of range.");
  return kUnits[unit];
}

const TQuantityInfo& QuantityInfo(TQuantity quantity) {
  if (quantity < 0 || quantity >= kQuantityCount) throw std::out_of_range("Quantity out of range.");
  return kQuantities[quantity];
}

}  // namespace qv
