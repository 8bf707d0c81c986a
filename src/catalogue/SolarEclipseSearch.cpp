#include "catalogue/SolarEclipseSearch.h"

#include <cmath>

#include "time/DeltaTEspenakMeeus2006.h"

namespace qv {

namespace {

// Band of the estimated |gamma| inside which only the full computation decides. The
// estimate differs from the computed gamma by less than 0.03 over -3000..4000.
constexpr Real kSureEclipseGamma = 1.45;
constexpr Real kSureNoEclipseGamma = 1.64;

// Decimal year of a Julian day, for Delta T.
Real DecimalYear(Real jd) { return 2000.0 + (jd - 2451544.5) / 365.2425; }

}  // namespace

TSolarEclipseEstimate EstimateSolarEclipse(long lunation) {
  const Real k = static_cast<Real>(lunation);
  const Real T = k / 1236.85, T2 = T * T, T3 = T2 * T, T4 = T3 * T;
  TSolarEclipseEstimate e;
  const Real F = 160.7108 + 390.67050284 * k - 0.0016118 * T2 - 0.00000227 * T3 +
                     0.000000011 * T4;
  if (std::fabs(SinDeg(F)) > 0.36) return e;
  e.FPossible = true;
  const Real jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * T2 -
                       0.000000150 * T3 + 0.00000000073 * T4;
  const Real E = 1 - 0.002516 * T - 0.0000074 * T2;
  const Real M = 2.5534 + 29.10535670 * k - 0.0000014 * T2 - 0.00000011 * T3;
  const Real Mp = 201.5643 + 385.81693528 * k + 0.0107582 * T2 + 0.00001238 * T3 -
                      0.000000058 * T4;
  const Real Om = 124.7746 - 1.56375588 * k + 0.0020672 * T2 + 0.00000215 * T3;
  const Real F1 = F - 0.02665 * SinDeg(Om);
  const Real A1 = 299.77 + 0.107408 * k - 0.009173 * T2;
  e.FJDE = jde - 0.4075 * SinDeg(Mp) + 0.1721 * E * SinDeg(M) + 0.0161 * SinDeg(2 * Mp) -
           0.0097 * SinDeg(2 * F1) + 0.0073 * E * SinDeg(Mp - M) -
           0.0050 * E * SinDeg(Mp + M) - 0.0023 * SinDeg(Mp - 2 * F1) +
           0.0021 * E * SinDeg(2 * M) + 0.0012 * SinDeg(Mp + 2 * F1) +
           0.0006 * E * SinDeg(2 * Mp + M) - 0.0004 * SinDeg(3 * Mp) -
           0.0003 * E * SinDeg(M + 2 * F1) + 0.0003 * SinDeg(A1) -
           0.0002 * E * SinDeg(M - 2 * F1) - 0.0002 * E * SinDeg(2 * Mp - M) -
           0.0002 * SinDeg(Om);
  const Real P = 0.2070 * E * SinDeg(M) + 0.0024 * E * SinDeg(2 * M) -
                     0.0392 * SinDeg(Mp) + 0.0116 * SinDeg(2 * Mp) -
                     0.0073 * E * SinDeg(Mp + M) + 0.0067 * E * SinDeg(Mp - M) +
                     0.0118 * SinDeg(2 * F1);
  const Real Q = 5.2207 - 0.0048 * E * CosDeg(M) + 0.0020 * E * CosDeg(2 * M) -
                     0.3299 * CosDeg(Mp) - 0.0060 * E * CosDeg(Mp + M) +
                     0.0041 * E * CosDeg(Mp - M);
  const Real W = std::fabs(CosDeg(F1));
  e.FGamma = (P * CosDeg(F1) + Q * SinDeg(F1)) * (1 - 0.0048 * W);
  e.FU = 0.0059 + 0.0046 * E * CosDeg(M) - 0.0182 * CosDeg(Mp) + 0.0004 * CosDeg(2 * Mp) -
         0.0005 * CosDeg(M + Mp);
  return e;
}

std::optional<TSolarEclipse> ComputeSolarEclipse(TEphemerisContext& ctx, long lunation) {
  const TSolarEclipseEstimate estimate = EstimateSolarEclipse(lunation);
  if (!estimate.FPossible || std::fabs(estimate.FGamma) > kSureNoEclipseGamma + 0.1)
    return std::nullopt;
  // Refit around the whole hour nearest greatest eclipse until it stays there.
  Real jd0 = std::floor(estimate.FJDE * 24.0 + 0.5) / 24.0;
  TBesselianFit fit;
  std::optional<TSolarEclipseGreatest> greatest;
  for (int pass = 0; pass < 4; ++pass) {
    fit = FitBesselianElements(ctx, jd0);
    greatest = SolarEclipseAtGreatest(fit, 0);
    if (!greatest || std::fabs(greatest->FHours) <= 0.5) break;
    jd0 += std::round(greatest->FHours) / 24.0;
  }
  if (!greatest) return std::nullopt;
  TSolarEclipse e;
  e.FLunation = lunation;
  e.FElements = fit;
  e.FJDE = fit.FJD0 + greatest->FHours / 24.0;
  e.FDeltaT = DeltaTEspenakMeeus2006(DecimalYear(e.FJDE));
  e.FGreatest = *SolarEclipseAtGreatest(fit, e.FDeltaT);
  return e;
}

bool SolarEclipseOccurs(TEphemerisContext& ctx, long lunation) {
  const TSolarEclipseEstimate estimate = EstimateSolarEclipse(lunation);
  if (!estimate.FPossible) return false;
  const Real g = std::fabs(estimate.FGamma);
  if (g < kSureEclipseGamma) return true;
  if (g > kSureNoEclipseGamma) return false;
  return ComputeSolarEclipse(ctx, lunation).has_value();
}

}  // namespace qv
