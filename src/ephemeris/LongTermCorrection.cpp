/*
 * Applies small long-term corrections to the heliocentric L, B, R of the planetary theories and to
 * the lunar longitude. Jupiter, Uranus, Neptune and the Moon get closed-form polynomials in a time
 * argument whose unit is 2130 days. Mars, the barycentre, Mercury and Pluto get values read from
 * two consecutive records of the correction file and linearly interpolated. Each correction is
 * subtracted only when its switch is on, and a tabulated correction also needs a loaded file and a
 * date inside its section.
 */
#include "ephemeris/LongTermCorrection.h"

#include <cmath>
#include <cstddef>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {

namespace {

// One section of "correction.dat": record base + a holds the correction at JD0 + a * step.
// Each word is stored with an offset; a word that is not used has FUsed false.
struct TCorrectionSection {
  Real FFirstJD;  // JD0, also the first valid day
  Real FLastJD;   // last valid day (inclusive)
  Real FStep;     // days between records
  std::size_t FBase;  // record number of JD0
  bool FLatitudeUsed;
  // Raw words are unsigned; subtracting these offsets restores signed values, in units of 0.1
  // arcsecond for L and B and 1e-6 AU for R.
  int FOffsetL, FOffsetB, FOffsetR;
};

constexpr TCorrectionSection kMarsSection{625361.5, 1830632.5, 30.0, 12, true, 0, 500, 500};
// The barycentre has no latitude column, so its B offset is never used.
constexpr TCorrectionSection kBarycentreSection{625361.5, 1228335.5, 30.0, 41012, false, 500, 0, 500};
constexpr TCorrectionSection kMercurySection{625361.5, 1228335.5, 10.0, 61212, true, 500, 500, 500};
constexpr TCorrectionSection kPlutoSection{624107.5, 2809487.5, 2130.0, 122212, true, 500, 500, 3000};

// Epoch and step of the linear corrections' time argument t.
constexpr Real kLinearEpoch = 630497.5;
constexpr Real kLinearStep = 2130.0;

void ApplyTabulated(const TCorrectionFile& file, const TCorrectionSection& s, Real jd,
                    Real& L, Real& B, Real& R) {
  // Writing the range test as a negation also rejects a NaN jd.
  if (!file.GetLoaded() || !(jd >= s.FFirstJD && jd <= s.FLastJD)) return;
  const Real days = jd - s.FFirstJD;
  // For Mars at jd = 625361.5 + 45: a = 1 and f = 0.5, so records 13 and 14 are read. A w1 of 520
  // in both records gives 20, so 2 arcseconds are subtracted from L.
  const Real a = std::trunc(days / s.FStep);
  const Real f = (days - a * s.FStep) / s.FStep;
  const std::size_t record = s.FBase + static_cast<std::size_t>(a);
  TCorrectionRecord r0, r1;
  // If either record cannot be read, L, B and R stay unchanged.
  if (!file.ReadRecord(record, r0) || !file.ReadRecord(record + 1, r1)) return;
  auto interpolate = [f](std::uint16_t w0, std::uint16_t w1, int offset) {
    const Real x0 = static_cast<Real>(w0) - offset;
    const Real x1 = static_cast<Real>(w1) - offset;
    return x0 + (x1 - x0) * f;
  };
  L -= interpolate(r0.w1, r1.w1, s.FOffsetL) * 0.1 * STR;
  if (s.FLatitudeUsed) B -= interpolate(r0.w2, r1.w2, s.FOffsetB) * 0.1 * STR;
  R -= interpolate(r0.w3, r1.w3, s.FOffsetR) * 1e-6;
}

}  // namespace

bool OpenCorrectionFile(TEphemerisContext& ctx, const std::filesystem::path& programFolder) {
  return ctx.FCorrections.FFile.OpenInFolder(programFolder);
}

void CloseCorrectionFile(TEphemerisContext& ctx) { ctx.FCorrections.FFile.Close(); }

void ApplyLongTermCorrection(const TLongTermCorrections& corrections, int theoryIndex, Real jd,
                             Real& L, Real& B, Real& R) {
  const TCorrectionSwitches& on = corrections.FSwitches;
  // At JD 2451545.0, t is about 854.95, so Jupiter's correction -3.2281 + 0.0038 t comes to about
  // +0.021 arcseconds.
  const Real t = (jd - kLinearEpoch) / kLinearStep;
  // Index 2 (Venus) and index 5 (Saturn) fall to the default case.
  switch (theoryIndex) {
    case 0:
      if (on.FBarycentre) ApplyTabulated(corrections.FFile, kBarycentreSection, jd, L, B, R);
      break;
    case 1:
      if (on.FMercury) ApplyTabulated(corrections.FFile, kMercurySection, jd, L, B, R);
      break;
    case 3:
      if (on.FMars) ApplyTabulated(corrections.FFile, kMarsSection, jd, L, B, R);
      break;
    case 4:
      if (on.FJupiter) L -= (-3.2281 + 0.0038 * t) * STR;
      break;
    case 6:
      if (on.FUranus) L -= (3.8893 - 0.0046 * t) * STR;
      break;
    case 7:
      if (on.FNeptune) L -= (6.7503 - 0.008 * t) * STR;
      break;
    case 8:
      if (on.FPluto) ApplyTabulated(corrections.FFile, kPlutoSection, jd, L, B, R);
      break;
    default:  // Venus, Saturn and anything else: no correction
      break;
  }
}

void ApplyLongTermCorrection(const TEphemerisContext& ctx, int theoryIndex, Real jd,
                             Real& L, Real& B, Real& R) {
  ApplyLongTermCorrection(ctx.FCorrections, theoryIndex, jd, L, B, R);
}

void MoonLongTermCorrection(const TCorrectionSwitches& switches, Real T, Real& lambda) {
  if (!switches.FMoon) return;
  // This is the same t as kLinearEpoch and kLinearStep in centuries: 2130 days are 0.0583162
  // centuries. At T = 0, t is about 854.95.
  const Real t = (T + 49.8575633) / 0.058316221766;
  // The coefficients run from t^4 down to the constant term, as in the polynomial given in the
  // header.
  const Real c[] = {-0.0000000002894991, 0.0000007815771, -0.0004553184, -0.2057383,
                        176.0233};
  lambda -= EvaluatePolynomial(t, c) * STR;
}

void MoonLongTermCorrection(const TEphemerisContext& ctx, Real T, Real& lambda) {
  MoonLongTermCorrection(ctx.FCorrections.FSwitches, T, lambda);
}

}  // namespace qv
