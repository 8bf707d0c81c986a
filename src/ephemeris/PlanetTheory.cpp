#include "ephemeris/PlanetTheory.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/BarycentreOffset.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/LongTermCorrection.h"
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

// Epoch of the obliquity with which the J2000 ecliptic theories are turned to the equator.
constexpr Real kTheoryObliquityEpoch = 2451544.5;

// Cosines and sines of k * argument for k = -kPlanetMaxHarmonic..kPlanetMaxHarmonic at index
// k + kPlanetMaxHarmonic (up to each theory's own largest harmonic): a term's argument is then
// a product of unit complex numbers, without a branch per multiplier.
constexpr int kSignedHarmonics = 2 * kPlanetMaxHarmonic + 1;
struct TMultipleTable {
  Real FCos[kPlanetArgumentCount][kSignedHarmonics];
  Real FSin[kPlanetArgumentCount][kSignedHarmonics];
};

// One theory's periodic terms regrouped for summing: terms with the same number of
// arguments and the same degree in tau lie together, with their argument indices into
// TMultipleTable (argument * kSignedHarmonics + harmonic + kPlanetMaxHarmonic) and their
// coefficients (cosine, sine pairs of longitude, then latitude, then radius, highest power
// first) side by side. Summing a group then runs loops of fixed length, which the processor
// predicts, instead of the stream's changing lengths. Built once per theory from the
// generated streams; the sums change only in the order of their additions.
struct TTermGroup {
  int FArguments = 0;
  int FDegree = 0;
  std::vector<int> FIndices;    // FArguments per term
  std::vector<Real> FCoefficients;  // 6 (FDegree + 1) per term
};

struct TCompiledTheory {
  int FPolynomialDegree = -1;
  Real FPolynomial[3][8] = {};  // L, B, R, highest power first
  std::vector<TTermGroup> FGroups;
};

TCompiledTheory CompileTheory(const TPlanetTable& table) {
  TCompiledTheory compiled;
  std::map<std::pair<int, int>, TTermGroup> groups;
  const int* p = table.FArgs;
  const Real* pl = table.FLon;
  const Real* pb = table.FLat;
  const Real* pr = table.FRad;
  for (int n = *p++; n >= 0; n = *p++) {
    if (n == 0) {
      const int degree = *p++;
      compiled.FPolynomialDegree = degree;
      for (int i = 0; i <= degree; ++i) {
        compiled.FPolynomial[0][i] = *pl++;
        compiled.FPolynomial[1][i] = *pb++;
        compiled.FPolynomial[2][i] = *pr++;
      }
      continue;
    }
    const int* pairs = p;
    p += 2 * n;
    const int degree = *p++;
    TTermGroup& g = groups[{n, degree}];
    g.FArguments = n;
    g.FDegree = degree;
    for (int i = 0; i < n; ++i)
      g.FIndices.push_back((pairs[2 * i + 1] - 1) * kSignedHarmonics + kPlanetMaxHarmonic + pairs[2 * i]);
    for (const Real** q : {&pl, &pb, &pr}) {
      for (int i = 0; i < 2 * (degree + 1); ++i) g.FCoefficients.push_back(*(*q)++);
    }
  }
  for (auto& entry : groups) compiled.FGroups.push_back(std::move(entry.second));
  return compiled;
}

const TCompiledTheory& CompiledTheory(int theoryIndex) {
  static const std::vector<TCompiledTheory> theories = [] {
    std::vector<TCompiledTheory> all;
    for (const TPlanetTable& table : kPlanetTables) all.push_back(CompileTheory(table));
    return all;
  }();
  return theories[static_cast<std::size_t>(theoryIndex)];
}

// Sums one group of terms; N arguments and degree D fixed at compile time for the common
// groups (N = 0 and D = -1 take them from the group).
template <int N, int D>
void SumGroup(const TTermGroup& g, const Real* cosines, const Real* sines, Real tau, Real& sL,
              Real& sB, Real& sR) {
  const int n = N > 0 ? N : g.FArguments;
  const int degree = D >= 0 ? D : g.FDegree;
  const int stride = 2 * (degree + 1);
  const std::size_t terms = g.FIndices.size() / static_cast<std::size_t>(n);
  const int* idx = g.FIndices.data();
  const Real* q = g.FCoefficients.data();
  Real l = 0, b = 0, r = 0;
  for (std::size_t t = 0; t < terms; ++t, idx += n, q += 3 * stride) {
    Real cv = cosines[idx[0]], sv = sines[idx[0]];
    for (int i = 1; i < n; ++i) {
      const Real cj = cosines[idx[i]], sj = sines[idx[i]];
      const Real cn = cv * cj - sv * sj;
      sv = sv * cj + cv * sj;
      cv = cn;
    }
    Real a[3];
    for (int k = 0; k < 3; ++k) {
      const Real* c = q + k * stride;
      Real cu = c[0], su = c[1];
      for (int i = 1; i <= degree; ++i) {
        cu = cu * tau + c[2 * i];
        su = su * tau + c[2 * i + 1];
      }
      a[k] = cu * cv + su * sv;
    }
    l += a[0];
    b += a[1];
    r += a[2];
  }
  sL += l;
  sB += b;
  sR += r;
}

// Sums the series of one theory: L, B in arcseconds (before STR), R in the table's scaled
// unit. See TPlanetTable for the layout of the streams.
void SumSeries(int theoryIndex, Real tau, Real& sL, Real& sB, Real& sR) {
  const TPlanetTable& table = kPlanetTables[theoryIndex];
  TMultipleTable mult;
  constexpr int k0 = kPlanetMaxHarmonic;
  for (int m = 0; m < kPlanetArgumentCount; ++m) {
    const int harmonics = table.FMaxHarmonic[m];
    mult.FCos[m][k0] = 1;
    mult.FSin[m][k0] = 0;
    if (harmonics <= 0) continue;
    const Real arg = (ReduceArcsec(kFrequency[m] * tau) + kPhase[m]) * STR;
    Real s[kPlanetMaxHarmonic], c[kPlanetMaxHarmonic];
    TabulateMultipleAngles(arg, harmonics, s, c);
    for (int k = 1; k <= harmonics; ++k) {
      mult.FCos[m][k0 + k] = mult.FCos[m][k0 - k] = c[k - 1];
      mult.FSin[m][k0 + k] = s[k - 1];
      mult.FSin[m][k0 - k] = -s[k - 1];
    }
  }
  const TCompiledTheory& theory = CompiledTheory(theoryIndex);
  sL = sB = sR = 0;
  if (theory.FPolynomialDegree >= 0) {
    Real q[3];
    for (int k = 0; k < 3; ++k) {
      q[k] = theory.FPolynomial[k][0];
      for (int i = 1; i <= theory.FPolynomialDegree; ++i) q[k] = q[k] * tau + theory.FPolynomial[k][i];
    }
    sL += ReduceArcsec(q[0]);
    sB += q[1];
    sR += q[2];
  }
  const Real* cosines = &mult.FCos[0][0];
  const Real* sines = &mult.FSin[0][0];
  for (const TTermGroup& g : theory.FGroups) {
    const int key = g.FArguments * 10 + g.FDegree;
    switch (key) {
      case 10: SumGroup<1, 0>(g, cosines, sines, tau, sL, sB, sR); break;
      case 20: SumGroup<2, 0>(g, cosines, sines, tau, sL, sB, sR); break;
      case 21: SumGroup<2, 1>(g, cosines, sines, tau, sL, sB, sR); break;
      case 22: SumGroup<2, 2>(g, cosines, sines, tau, sL, sB, sR); break;
      case 30: SumGroup<3, 0>(g, cosines, sines, tau, sL, sB, sR); break;
      case 31: SumGroup<3, 1>(g, cosines, sines, tau, sL, sB, sR); break;
      default: SumGroup<0, -1>(g, cosines, sines, tau, sL, sB, sR); break;
    }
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
  SumSeries(theoryIndex, JulianTenMillennia(jdTD), sL, sB, sR);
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

TRectangular EarthHeliocentricJ2000(TEphemerisContext& ctx, Real jdTD, bool fullLunarOffset) {
  TEarthPlaceCache& cache = ctx.FEarthCache;
  const TCorrectionSwitches& switches = ctx.FCorrections.FSwitches;
  const TCorrectionFile& file = ctx.FCorrections.FFile;
  for (const TEarthPlaceCache::TEntry& e : cache.FEntries) {
    if (e.FValid && e.FJD == jdTD && e.FFullLunarOffset == fullLunarOffset &&
        e.FBarycentreCorrected == switches.FBarycentre && e.FMoonCorrected == switches.FMoon &&
        e.FFileLoaded == file.GetLoaded() && e.FFileVersion == file.GetVersion()) {
      MeanObliquity(ctx, e.FObliquityEpoch);  // as the computation left it
      return e.FVector;
    }
  }
  Real L, B, R;
  TRectangular v;
  PlanetHeliocentricJ2000(ctx, tiEMB, jdTD, L, B, R, v);
  const TRectangular offset = EarthFromBarycentreJ2000(ctx, jdTD, fullLunarOffset);
  v.x += offset.x;
  v.y += offset.y;
  v.z += offset.z;
  TEarthPlaceCache::TEntry& entry = cache.FEntries[cache.FNext];
  cache.FNext = 1 - cache.FNext;
  entry = {true, jdTD, fullLunarOffset, switches.FBarycentre, switches.FMoon, file.GetLoaded(),
           file.GetVersion(), v, ctx.FObliquity.FJD};
  return v;
}

void PlanetHeliocentric(TEphemerisContext& ctx, int theoryIndex, Real jdTD,
                        const TPositionOptions& options, TRectangular& rect, TSpherical& spherical) {
  rect = TRectangular{};
  spherical = TSpherical{};
  if (!IsTheoryIndex(theoryIndex)) return;
  const bool earth = options.FEarth && ctx.FEarthApparent;
  TRectangular v;
  if (theoryIndex == tiEMB && earth) {
    v = EarthHeliocentricJ2000(ctx, jdTD, options.FFullLunarOffset);
  } else {
    Real L, B, R;
    PlanetHeliocentricJ2000(ctx, theoryIndex, jdTD, L, B, R, v);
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
