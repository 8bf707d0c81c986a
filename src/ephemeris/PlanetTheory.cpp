#include "ephemeris/PlanetTheory.h"

#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/LongTermCorrection.h"
#include "ephemeris/Moon.h"
#include "ephemeris/MultipleAngles.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/PlanetTable.h"
#include "ephemeris/Precession.h"
#include "ephemeris/SinCos.h"
#include "ephemeris/TimeArguments.h"

namespace qv {

namespace {

// Mean longitudes of Mercury .. Pluto: frequency (arcseconds per 10 000 Julian years) and
// phase at J2000.0 (arcseconds), Moshier's DE404 fit.
constexpr Real kFrequency[kPlanetArgumentCount] = {
    53810162868.8982, 21066413643.3548, 12959774228.3429, 6890507749.3988, 1092566037.7991,
    439960985.5372,   154248119.3933,   78655032.0744,    52272245.1795};
constexpr Real kPhase[kPlanetArgumentCount] = {
    908103.259872, 655127.28306, 361679.244588, 1279558.798488, 123665.467464,
    180278.79948,  1130598.018396, 1095655.195728, 860492.1546};

// Moon/(Earth + Moon) mass ratio: the Earth is the barycentre minus this share of the
// geocentric Moon.
constexpr Real kMoonMassShare = 0.012150581918706896191;

// Epoch of the obliquity with which the J2000 ecliptic theories are turned to the equator.
constexpr Real kTheoryObliquityEpoch = 2451544.5;

// Sines and cosines of k * argument, k = 1..kPlanetMaxHarmonic, index [argument][k - 1].
struct TMultipleTable {
  Real FSin[kPlanetArgumentCount][kPlanetMaxHarmonic];
  Real FCos[kPlanetArgumentCount][kPlanetMaxHarmonic];
};

// Sums the series of one theory: L, B in arcseconds (before STR), R in the table's scaled
// unit. See TPlanetTable for the layout of the streams.
void SumSeries(const TPlanetTable& table, Real tau, Real& sL, Real& sB, Real& sR) {
  TMultipleTable mult;
  for (int m = 0; m < kPlanetArgumentCount; ++m) {
    const Real arg = (ReduceArcsec(kFrequency[m] * tau) + kPhase[m]) * STR;
    if (table.FMaxHarmonic[m] > 0) {
      TabulateMultipleAngles(arg, table.FMaxHarmonic[m], mult.FSin[m], mult.FCos[m]);
    }
  }
  const int* p = table.FArgs;
  const Real* pl = table.FLon;
  const Real* pb = table.FLat;
  const Real* pr = table.FRad;
  sL = sB = sR = 0;
  for (int n = *p++; n >= 0; n = *p++) {
    if (n == 0) {  // polynomial term
      const int degree = *p++;
      Real ql = *pl++, qb = *pb++, qr = *pr++;
      for (int i = 0; i < degree; ++i) {
        ql = ql * tau + *pl++;
        qb = qb * tau + *pb++;
        qr = qr * tau + *pr++;
      }
      sL += ReduceArcsec(ql);
      sB += qb;
      sR += qr;
      continue;
    }
    // Periodic term: sin and cos of sum(j * argument_m) by angle addition.
    Real sv = 0, cv = 0;
    bool first = true;
    for (int i = 0; i < n; ++i) {
      const int j = *p++;
      const int m = *p++ - 1;
      if (j == 0) continue;
      const int k = (j < 0 ? -j : j) - 1;
      AddMultipleAngle(j, mult.FSin[m][k], mult.FCos[m][k], first, sv, cv);
      first = false;
    }
    const int degree = *p++;
    auto amplitude = [&](const Real*& q) {
      Real cu = *q++, su = *q++;
      for (int i = 0; i < degree; ++i) {
        cu = cu * tau + *q++;
        su = su * tau + *q++;
      }
      return cu * cv + su * sv;
    };
    sL += amplitude(pl);
    sB += amplitude(pb);
    sR += amplitude(pr);
  }
}

bool IsTheoryIndex(int theoryIndex) { return theoryIndex >= 0 && theoryIndex < kPlanetTheoryCount; }

}  // namespace

void PlanetHeliocentricJ2000(TEphemerisContext& ctx, int theoryIndex, Real jdTD, Real& L,
                             Real& B, Real& R, TRectangular& equatorial) {
  L = B = R = 0;
  equatorial = TRectangular{};
  if (!IsTheoryIndex(theoryIndex)) return;
  const TPlanetTable& table = kPlanetTables[theoryIndex];
  Real sL, sB, sR;
  SumSeries(table, JulianTenMillennia(jdTD), sL, sB, sR);
  L = STR * sL;
  B = STR * sB;
  R = STR * table.FDistance * sR + table.FDistance;
  ApplyLongTermCorrection(ctx, theoryIndex, jdTD, L, B, R);

  Real sinL, cosL, sinB, cosB;
  SinCos(L, sinL, cosL);
  SinCos(B, sinB, cosB);
  const TRectangular ecliptic{R * cosL * cosB, R * sinL * cosB, R * sinB};
  MeanObliquity(ctx, kTheoryObliquityEpoch);
  equatorial = EclipticToEquatorial(ctx, ecliptic);
}

void PlanetHeliocentric(TEphemerisContext& ctx, int theoryIndex, Real jdTD,
                        const TPositionOptions& options, TRectangular& rect, TSpherical& spherical) {
  rect = TRectangular{};
  spherical = TSpherical{};
  if (!IsTheoryIndex(theoryIndex)) return;
  Real L, B, R;
  TRectangular v;
  PlanetHeliocentricJ2000(ctx, theoryIndex, jdTD, L, B, R, v);

  const bool earth = options.FEarth && ctx.FEarthApparent;
  if (theoryIndex == 0 && earth) {
    TPositionOptions moonOptions;
    moonOptions.FJ2000 = true;
    moonOptions.FNutation = false;
    moonOptions.FEcliptic = false;
    TRectangular moon;
    TSpherical moonSpherical;
    MoonPosition(ctx, jdTD, moonOptions, moon, moonSpherical);
    v.x -= kMoonMassShare * moon.x;
    v.y -= kMoonMassShare * moon.y;
    v.z -= kMoonMassShare * moon.z;
  }

  // Of date: precess from J2000, nutation when wanted. A J2000 result keeps the mean
  // equator and ecliptic of J2000 (its ecliptic is turned with the obliquity of J2000).
  const bool ofDate = !options.FJ2000;
  const bool nutate = ofDate && earth && options.FNutation && ctx.FNutationEnabled;
  if (ofDate) v = Precess(ctx, v, kPrecessFromJ2000, jdTD);  // leaves the obliquity of jdTD

  if (!options.FEcliptic) {
    if (nutate) v = NutateVector(ctx, v, jdTD);
    rect = v;
    spherical = TSpherical{std::atan2(v.y, v.x), 0, 0};
    const Real r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    spherical.Dist = r;
    spherical.Lat = r > 0 ? std::asin(v.z / r) : 0;
    return;
  }
  Real dPsi = 0, dEps = 0;
  if (nutate) Nutation(ctx, jdTD, dPsi, dEps);
  MeanObliquity(ctx, ofDate ? jdTD : kJ2000);
  rect = EquatorialToEcliptic(ctx, v, spherical);
  if (nutate) {
    spherical.Lon += dPsi;
    rect = SphericalToRect(spherical);
  }
}

}  // namespace qv
