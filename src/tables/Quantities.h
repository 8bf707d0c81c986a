#pragma once
// Physical quantities, units of measurement and display formats of a data-table
// column, with the fixed properties of each (unit text, conversion factor, allowed
// formats, default precision; quantity text, allowed and default units).
#include <array>
#include <cstdint>
#include <initializer_list>

#include "time/Numeric.h"

namespace qv {

// How one value of a column becomes text (see TDataSeries::UserFormat).
enum TFormat { fmFloat, fmPercent, fmDegAngle, fmHourAngle, fmDHMS, fmCns };
inline constexpr int kFormatCount = 6;

// A set of TFormat values.
class TFormats {
 public:
  constexpr TFormats() = default;
  constexpr TFormats(std::initializer_list<TFormat> formats) {
    for (TFormat f : formats) Include(f);
  }
  static constexpr TFormats All() {
    return {fmFloat, fmPercent, fmDegAngle, fmHourAngle, fmDHMS, fmCns};
  }
  constexpr void Include(TFormat f) { FBits |= static_cast<std::uint8_t>(1u << f); }
  constexpr void Exclude(TFormat f) { FBits &= static_cast<std::uint8_t>(~(1u << f)); }
  constexpr bool Contains(TFormat f) const { return (FBits >> f) & 1u; }
  constexpr bool operator==(const TFormats&) const = default;

 private:
  std::uint8_t FBits = 0;
};

enum TUnitOfMeasurement {
  unNone, unNumeric, unDegree, unRadian, unArcMin, unArcSec, unAU, unKm,
  unRadii, unAUperDay, unKmPerSec, unDay, unUser
};
inline constexpr int kUnitCount = 13;

// Allowed units, indexed by TUnitOfMeasurement (true = allowed).
using TUnitsOfMeasurement = std::array<bool, kUnitCount>;

enum TQuantity {
  qtyNone, qtyX, qtyY, qtyZ, qtyVX, qtyVY, qtyVZ, qtyV,
  qtyLon, qtyLat, qtyRA, qtyDec, qtyAz, qtyAlt, qtyR, qtyAngSep,
  qtyMag, qtyPhase, qtyAppDia, qtyElong, qtyMeanElong, qtyPA, qtyLibL,
  qtyLibB, qtyLonSun, qtyLatSun, qtyColong, qtyPALimb,
  qtyA, qtyE, qtyI, qtyL, qtyPeri, qtyNode, qtyTimeSpan, qtyCns,
  qtydLon, qtydLat, qtydRA, qtydDec, qtydR, qtyAppX, qtyAppY, qtyAppZ,
  qtyJulianDay, qtyDeltaT, qtyObliquity, qtyGeneralPrec, qtyLuniSolPrec, qtyMeanSun,
  qtyNutObl, qtyNutLon, qtyEquOfTime, qtyAppTime, qtyGMST, qtyLMST, qtyUser
};
inline constexpr int kQuantityCount = 57;

// Fixed properties of a unit. Factor: stored value x factor = shown value.
struct TUnitInfo {
  const char* Text;
  Extended Factor;
  TFormats AllowedFormats;
  int Precision;
};

// The row of `unit` in the unit table (unUser has an empty text here; a column
// shows its own user unit text instead).
const TUnitInfo& UnitInfo(TUnitOfMeasurement unit);

// Fixed properties of a quantity: its text, its allowed units and default unit,
// and the extra settings applied after the default unit has been set.
struct TQuantityInfo {
  const char* Text;
  TUnitsOfMeasurement AllowedUnits;
  TUnitOfMeasurement DefaultUnit;
  int Precision;           // -1: keep the default unit's precision
  bool FloatOnly;          // allowed formats reduced to {fmFloat}
  bool AllFormats;         // allowed formats widened to all six (qtyUser)
  int Format;              // -1: keep fmFloat (set by the unit), else a TFormat
};

// The row of `quantity` in the quantity table (qtyUser: empty text, all units).
const TQuantityInfo& QuantityInfo(TQuantity quantity);

}  // namespace qv
