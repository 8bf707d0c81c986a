/*
 * Holds one catalogue star, its J2000 place with proper motion, and its names and numbers, and
 * computes its place for a Julian day. Calculate applies linear proper motion, then optionally
 * precession to the equinox of date, nutation and annual aberration, and stores the equatorial and
 * ecliptic results. Setters only store values and notify through OnChanged; setters that move the
 * place also raise NeedRecalculation, which the caller answers by calling Calculate, and Calculate
 * clears it. All computation goes through the engine context held by reference.
 */
#include "ephemeris/FixedStar.h"

#include <cctype>
#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/Precession.h"
#include "ephemeris/StellarAberration.h"
#include "time/Constellations.h"

namespace qv {

namespace {

constexpr Real kStarEpoch = 2451544.5;  // epoch of the proper motion, 2000 January 1.0

// The characters are cast to unsigned char because std::tolower is undefined for negative char
// values.
bool EqualsIgnoringCase(const std::string& a, const char* b) {
  const std::string other(b);
  if (a.size() != other.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(other[i])))
      return false;
  }
  return true;
}

TRectangular UnitVector(Real lon, Real lat) { return SphericalToRect({lon, lat, 1.0}); }

}  // namespace

// FDEC2000 is declared before FpmRA, so it is already set when FpmRA divides by its cosine. That
// division turns the catalogue's mu_alpha cos(delta) into RA angle: 0.54601 / cos(-16.72 deg) is
// about 0.5701 arcseconds per year.
TFixedStar::TFixedStar(TEphemerisContext& context)
    : FContext(context),
      FName("Sirius"),
      // ICRS, epoch J2000: 6h45m08.91728s, -16d42'58.0171".
      FRA2000(DegToRad((6.0 + 45.0 / 60.0 + 8.91728 / 3600.0) * 15.0)),
      FDEC2000(DegToRad(-(16.0 + 42.0 / 60.0 + 58.0171 / 3600.0))),
      // Hipparcos: mu_alpha cos(delta) = -546.01 mas/yr, mu_delta = -1223.07 mas/yr.
      FpmRA(-0.54601 / std::cos(FDEC2000)),
      FpmDEC(-1.22307),
      FJD(kStarEpoch),
      FRA(FRA2000),
      FDEC(FDEC2000),
      FMagnitude(-1.46),
      FCns("CMa"),
      FCnsName("Canis Major"),
      FHR(2491),
      FFlamsteed(9),
      FBayer("alpha"),
      FSpectral("A1V") {}

void TFixedStar::Assign(const TFixedStar& s) {
  FName = s.FName;
  FMagnitude = s.FMagnitude;
  FCns = s.FCns;
  FCnsName = s.FCnsName;  // keeps the pair consistent, as SetCns would
  FRA2000 = s.FRA2000;
  FDEC2000 = s.FDEC2000;
  FpmRA = s.FpmRA;
  FpmDEC = s.FpmDEC;
  FNutation = s.FNutation;
  FHR = s.FHR;
  Calculate(s.FJD);
}

void TFixedStar::Calculate(Real jd) {
  TEphemerisContext& ctx = FContext;
  FJD = jd;
  // Julian years from the proper-motion epoch. Proper motion is linear, so for Sirius, 10 years
  // move the declination by -12.23 arcseconds.
  const Real years = (jd - kStarEpoch) / 365.25;
  Real ra = FRA2000 + FpmRA * years * STR;
  Real dec = FDEC2000 + FpmDEC * years * STR;
  const TRectangular mean2000 = UnitVector(ra, dec);
  TSpherical ecliptic;

  if (FPrecession) {
    // The obliquity of date is set again after Precess because precession can leave a different
    // obliquity cached, and EquatorialToEcliptic uses the cached value.
    MeanObliquity(ctx, jd);
    TSpherical equatorial;
    const TRectangular meanOfDate = Precess(ctx, mean2000, kPrecessFromJ2000, jd, equatorial);
    ra = equatorial.Lon;
    dec = equatorial.Lat;
    MeanObliquity(ctx, jd);
    EquatorialToEcliptic(ctx, meanOfDate, ecliptic);
    if (FNutation) {
      const TSpherical trueOfDate = RectToSpherical(NutateVector(ctx, meanOfDate, jd));
      ra = trueOfDate.Lon;
      dec = trueOfDate.Lat;
      Real dPsi = 0, dEps = 0;
      Nutation(ctx, jd, dPsi, dEps);
      // Nutation in longitude shifts only the ecliptic longitude, since the ecliptic latitude is
      // unaffected by nutation.
      ecliptic.Lon += dPsi;
    }
    if (FAbberation) {
      // ra and dec of date are handed to StellarAberration before they are stored in FRA and FDEC.
      StellarAberration(ctx, ra, dec, jd);
      // The ecliptic place takes the same aberration through the equator.
      MeanObliquity(ctx, jd);
      TSpherical viaEquator;
      // The ecliptic place is converted to the equator, aberrated there and converted back, and
      // the obliquity is set again before each conversion.
      EclipticToEquatorial(ctx, UnitVector(ecliptic.Lon, ecliptic.Lat), viaEquator);
      StellarAberration(ctx, viaEquator.Lon, viaEquator.Lat, jd);
      MeanObliquity(ctx, jd);
      EquatorialToEcliptic(ctx, UnitVector(viaEquator.Lon, viaEquator.Lat), ecliptic);
    }
  } else {
    // Without precession the place stays at J2000, so neither nutation nor aberration is applied
    // and the J2000 obliquity is used.
    MeanObliquity(ctx, kStarEpoch);
    EquatorialToEcliptic(ctx, mean2000, ecliptic);
  }

  FRA = NormalizePositive(ra);
  FDEC = NormalizeSigned(dec);
  Fl = NormalizePositive(ecliptic.Lon);
  Fb = NormalizeSigned(ecliptic.Lat);
  // The flag is cleared directly rather than through SetNeedRecalculation, so no handler runs.
  FNeedRecalculation = false;
}

void TFixedStar::Changed() {
  if (FOnChanged) FOnChanged(*this);
}

void TFixedStar::ChangedPlace() {
  // OnChanged runs before the flag is raised and OnNeedRecalculation is called.
  Changed();
  SetNeedRecalculation(true);
}

void TFixedStar::SetName(const std::string& value) {
  FName = value;
  Changed();
}

void TFixedStar::SetRA2000(Real value) {
  FRA2000 = value;
  ChangedPlace();
}

void TFixedStar::SetDEC2000(Real value) {
  FDEC2000 = value;
  ChangedPlace();
}

void TFixedStar::SetpmRA(Real value) {
  FpmRA = value;
  ChangedPlace();
}

void TFixedStar::SetpmDEC(Real value) {
  FpmDEC = value;
  ChangedPlace();
}

void TFixedStar::SetPrecession(bool value) {
  FPrecession = value;
  ChangedPlace();
}

void TFixedStar::SetNutation(bool value) {
  FNutation = value;
  ChangedPlace();
}

void TFixedStar::SetAbberation(bool value) {
  FAbberation = value;
  ChangedPlace();
}

void TFixedStar::SetMagnitude(Real value) {
  FMagnitude = value;
  Changed();
}

void TFixedStar::SetCns(const std::string& text) {
  int found = 0;
  // The tables are indexed from 1, so found == 0 means no match. The loop does not stop at a
  // match, so a later entry that also matches replaces an earlier one.
  for (int i = 1; i <= ConstellationCount; ++i) {
    if (EqualsIgnoringCase(text, ConstellationAbbreviations[i]) ||
        EqualsIgnoringCase(text, ConstellationNames[i]) ||
        EqualsIgnoringCase(text, ConstellationGenitives[i]))
      found = i;
  }
  if (found == 0) return;
  FCns = ConstellationAbbreviations[found];
  FCnsName = ConstellationNames[found];
  Changed();
}

void TFixedStar::SetHR(int value) {
  FHR = value;
  Changed();
}

void TFixedStar::SetFlamsteed(int value) {
  FFlamsteed = value;
  Changed();
}

void TFixedStar::SetBayer(const std::string& value) {
  FBayer = value;
  Changed();
}

void TFixedStar::SetSpectral(const std::string& value) {
  FSpectral = value;
  Changed();
}

// The handler runs on every true assignment, even if the flag was already set.
void TFixedStar::SetNeedRecalculation(bool value) {
  FNeedRecalculation = value;
  if (value && FOnNeedRecalculation) FOnNeedRecalculation(*this);
}

}  // namespace qv
