#include "ephemeris/Nutation.h"

#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/MultipleAngles.h"
#include "ephemeris/NutationTable.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/TimeArguments.h"

namespace qv {

namespace {

// Highest multiple of each fundamental argument in the series: l, l', F, D, Omega.
constexpr int kMaxMultiple[5] = {3, 2, 4, 4, 2};

// Fundamental arguments of the IAU 1980 theory (Seidelmann 1982), arcseconds; the linear
// part is reduced to one turn before the secular terms are added.
void FundamentalArguments(Extended T, Extended (&arg)[5]) {
  const Extended T2 = T * T;
  arg[0] = ReduceArcsec(485866.733L + 1717915922.633L * T) + (31.31L + 0.064L * T) * T2;     // l
  arg[1] = ReduceArcsec(1287099.804L + 129596581.224L * T) - (0.577L + 0.012L * T) * T2;     // l'
  arg[2] = ReduceArcsec(335778.877L + 1739527263.137L * T) + (-13.257L + 0.011L * T) * T2;   // F
  arg[3] = ReduceArcsec(1072261.307L + 1602961601.328L * T) + (-6.891L + 0.019L * T) * T2;   // D
  arg[4] = ReduceArcsec(450160.28L - 6962890.539L * T) + (7.455L + 0.008L * T) * T2;         // Omega
}

// Adds k times fundamental argument i (its tabulated multiples) to the running angle s, co
// of a row; a zero multiplier adds nothing.
inline void AddArgument(const TNutationCache& c, int i, int k, bool& first, Extended& s,
                        Extended& co) {
  if (k == 0) return;
  const int m = (k < 0 ? -k : k) - 1;
  AddMultipleAngle(k, c.FSin[i][m], c.FCos[i][m], first, s, co);
  first = false;
}

}  // namespace

void Nutation(TEphemerisContext& ctx, Extended jdTD, Extended& dPsi, Extended& dEps) {
  TNutationCache& c = ctx.FNutation;
  if (!(c.FValid && c.FJD == jdTD)) {
    const Extended T = JulianCenturies(jdTD);
    const Extended T10 = T / 10.0L;
    Extended arg[5];
    FundamentalArguments(T, arg);
    for (int i = 0; i < 5; ++i) TabulateMultipleAngles(arg[i] * STR, kMaxMultiple[i], c.FSin[i], c.FCos[i]);

    // The leading term in Omega, then the table (units 0.0001").
    Extended sumPsi = (-171996.0L - 1742.0L * T10) * c.FSin[4][0];
    Extended sumEps = (92025.0L + 89.0L * T10) * c.FCos[4][0];
    for (const auto& row : kNutationIAU1980) {
      Extended s = 0, co = 1;
      bool first = true;
      AddArgument(c, 0, row[0], first, s, co);
      AddArgument(c, 1, row[1], first, s, co);
      AddArgument(c, 2, row[2], first, s, co);
      AddArgument(c, 3, row[3], first, s, co);
      AddArgument(c, 4, row[4], first, s, co);
      Extended f = row[5];
      if (row[6] != 0) f += row[6] * T10;
      Extended g = row[7];
      if (row[8] != 0) g += row[8] * T10;
      sumPsi += f * s;
      sumEps += g * co;
    }
    c.FDPsi = sumPsi * 0.0001L * STR;
    c.FDEps = sumEps * 0.0001L * STR;
    c.FJD = jdTD;
    c.FValid = true;
  }
  dPsi = c.FDPsi;
  dEps = c.FDEps;
}

TRectangular NutateVector(TEphemerisContext& ctx, const TRectangular& v, Extended jdTD) {
  Extended dPsi, dEps;
  Nutation(ctx, jdTD, dPsi, dEps);
  const Extended eps = MeanObliquity(ctx, jdTD);
  const Extended cosEps = ctx.FObliquity.FCosEps;
  const Extended sinEps = ctx.FObliquity.FSinEps;
  const Extended f = eps + dEps;  // true obliquity
  const Extended ce = std::cos(f);
  const Extended se = std::sin(f);
  const Extended sinDEps = std::sin(dEps);
  const Extended cl = std::cos(dPsi);
  const Extended sl = std::sin(dPsi);
  // The nutation matrix R1(-eps - deps) R3(-dpsi) R1(eps), written out.
  TRectangular r;
  r.x = cl * v.x - sl * cosEps * v.y - sl * sinEps * v.z;
  r.y = sl * ce * v.x + (cl * cosEps * ce + sinEps * se) * v.y - (sinDEps + (1 - cl) * sinEps * ce) * v.z;
  r.z = sl * se * v.x + (sinDEps + (cl - 1) * se * cosEps) * v.y + (cl * sinEps * se + cosEps * ce) * v.z;
  return r;
}

}  // namespace qv
