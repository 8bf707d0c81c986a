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
void FundamentalArguments(Real T, Real (&arg)[5]) {
  const Real T2 = T * T;
  arg[0] = ReduceArcsec(485866.733 + 1717915922.633 * T) + (31.31 + 0.064 * T) * T2;     // l
  arg[1] = ReduceArcsec(1287099.804 + 129596581.224 * T) - (0.577 + 0.012 * T) * T2;     // l'
  arg[2] = ReduceArcsec(335778.877 + 1739527263.137 * T) + (-13.257 + 0.011 * T) * T2;   // F
  arg[3] = ReduceArcsec(1072261.307 + 1602961601.328 * T) + (-6.891 + 0.019 * T) * T2;   // D
  arg[4] = ReduceArcsec(450160.28 - 6962890.539 * T) + (7.455 + 0.008 * T) * T2;         // Omega
}

// Adds k times fundamental argument i (its tabulated multiples) to the running angle s, co
// of a row; a zero multiplier adds nothing.
inline void AddArgument(const TNutationCache& c, int i, int k, bool& first, Real& s,
                        Real& co) {
  if (k == 0) return;
  const int m = (k < 0 ? -k : k) - 1;
  AddMultipleAngle(k, c.FSin[i][m], c.FCos[i][m], first, s, co);
  first = false;
}

}  // namespace

void Nutation(TEphemerisContext& ctx, Real jdTD, Real& dPsi, Real& dEps) {
  TNutationCache& c = ctx.FNutation;
  if (!(c.FValid && c.FJD == jdTD)) {
    const Real T = JulianCenturies(jdTD);
    const Real T10 = T / 10.0;
    Real arg[5];
    FundamentalArguments(T, arg);
    for (int i = 0; i < 5; ++i) TabulateMultipleAngles(arg[i] * STR, kMaxMultiple[i], c.FSin[i], c.FCos[i]);

    // The leading term in Omega, then the table (units 0.0001").
    Real sumPsi = (-171996.0 - 1742.0 * T10) * c.FSin[4][0];
    Real sumEps = (92025.0 + 89.0 * T10) * c.FCos[4][0];
    for (const auto& row : kNutationIAU1980) {
      Real s = 0, co = 1;
      bool first = true;
      AddArgument(c, 0, row[0], first, s, co);
      AddArgument(c, 1, row[1], first, s, co);
      AddArgument(c, 2, row[2], first, s, co);
      AddArgument(c, 3, row[3], first, s, co);
      AddArgument(c, 4, row[4], first, s, co);
      Real f = row[5];
      if (row[6] != 0) f += row[6] * T10;
      Real g = row[7];
      if (row[8] != 0) g += row[8] * T10;
      sumPsi += f * s;
      sumEps += g * co;
    }
    c.FDPsi = sumPsi * 0.0001 * STR;
    c.FDEps = sumEps * 0.0001 * STR;
    c.FJD = jdTD;
    c.FValid = true;
  }
  dPsi = c.FDPsi;
  dEps = c.FDEps;
}

TRectangular NutateVector(TEphemerisContext& ctx, const TRectangular& v, Real jdTD) {
  Real dPsi, dEps;
  Nutation(ctx, jdTD, dPsi, dEps);
  const Real eps = MeanObliquity(ctx, jdTD);
  const Real cosEps = ctx.FObliquity.FCosEps;
  const Real sinEps = ctx.FObliquity.FSinEps;
  const Real f = eps + dEps;  // true obliquity
  const Real ce = std::cos(f);
  const Real se = std::sin(f);
  const Real sinDEps = std::sin(dEps);
  const Real cl = std::cos(dPsi);
  const Real sl = std::sin(dPsi);
  // The nutation matrix R1(-eps - deps) R3(-dpsi) R1(eps), written out.
  TRectangular r;
  r.x = cl * v.x - sl * cosEps * v.y - sl * sinEps * v.z;
  r.y = sl * ce * v.x + (cl * cosEps * ce + sinEps * se) * v.y - (sinDEps + (1 - cl) * sinEps * ce) * v.z;
  r.z = sl * se * v.x + (sinDEps + (cl - 1) * se * cosEps) * v.y + (cl * sinEps * se + cosEps * ce) * v.z;
  return r;
}

}  // namespace qv
