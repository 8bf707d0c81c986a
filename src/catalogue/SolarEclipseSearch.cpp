#include "catalogue/SolarEclipseSearch.h"

#include <cmath>

#include "time/DeltaTEspenakMeeus2006.h"

namespace qv {

namespace {

// Band of the estimated |gamma| inside which only the full computation decides. The
// estimate differs from the computed gamma by less than 0.03 over -3000..4000.
constexpr Extended kSureEclipseGamma = 1.45L;
constexpr Extended kSureNoEclipseGamma = 1.64L;

Extended SinDeg(Extended deg) { return std::sin(DegToRad(deg)); }
Extended CosDeg(Extended deg) { return std::cos(DegToRad(deg)); }

// Decimal year of a Julian day, for Delta T.
Extended DecimalYear(Extended jd) { return 2000.0L + (jd - 2451544.5L) / 365.2425L; }

}  // namespace

TSolarEclipseEstimate EstimateSolarEclipse(long lunation) {
  const Extended k = static_cast<Extended>(lunation);
  const Extended T = k / 1236.85L, T2 = T * T, T3 = T2 * T, T4 = T3 * T;
  TSolarEclipseEstimate e;
  const Extended F = 160.7108L + 390.67050284L * k - 0.0016118L * T2 - 0.00000227L * T3 +
                     0.000000011L * T4;
  if (std::fabs(SinDeg(F)) > 0.36L) return e;
  e.FPossible = true;
  const Extended jde = 2451550.09766L + 29.530588861L * k + 0.00015437L * T2 -
                       0.000000150L * T3 + 0.00000000073L * T4;
  const Extended E = 1 - 0.002516L * T - 0.0000074L * T2;
  const Extended M = 2.5534L + 29.10535670L * k - 0.0000014L * T2 - 0.00000011L * T3;
  const Extended Mp = 201.5643L + 385.81693528L * k + 0.0107582L * T2 + 0.00001238L * T3 -
                      0.000000058L * T4;
  const Extended Om = 124.7746L - 1.56375588L * k + 0.0020672L * T2 + 0.00000215L * T3;
  const Extended F1 = F - 0.02665L * SinDeg(Om);
  const Extended A1 = 299.77L + 0.107408L * k - 0.009173L * T2;
  e.FJDE = jde - 0.4075L * SinDeg(Mp) + 0.1721L * E * SinDeg(M) + 0.0161L * SinDeg(2 * Mp) -
           0.0097L * SinDeg(2 * F1) + 0.0073L * E * SinDeg(Mp - M) -
           0.0050L * E * SinDeg(Mp + M) - 0.0023L * SinDeg(Mp - 2 * F1) +
           0.0021L * E * SinDeg(2 * M) + 0.0012L * SinDeg(Mp + 2 * F1) +
           0.0006L * E * SinDeg(2 * Mp + M) - 0.0004L * SinDeg(3 * Mp) -
           0.0003L * E * SinDeg(M + 2 * F1) + 0.0003L * SinDeg(A1) -
           0.0002L * E * SinDeg(M - 2 * F1) - 0.0002L * E * SinDeg(2 * Mp - M) -
           0.0002L * SinDeg(Om);
  const Extended P = 0.2070L * E * SinDeg(M) + 0.0024L * E * SinDeg(2 * M) -
                     0.0392L * SinDeg(Mp) + 0.0116L * SinDeg(2 * Mp) -
                     0.0073L * E * SinDeg(Mp + M) + 0.0067L * E * SinDeg(Mp - M) +
                     0.0118L * SinDeg(2 * F1);
  const Extended Q = 5.2207L - 0.0048L * E * CosDeg(M) + 0.0020L * E * CosDeg(2 * M) -
                     0.3299L * CosDeg(Mp) - 0.0060L * E * CosDeg(Mp + M) +
                     0.0041L * E * CosDeg(Mp - M);
  const Extended W = std::fabs(CosDeg(F1));
  e.FGamma = (P * CosDeg(F1) + Q * SinDeg(F1)) * (1 - 0.0048L * W);
  e.FU = 0.0059L + 0.0046L * E * CosDeg(M) - 0.0182L * CosDeg(Mp) + 0.0004L * CosDeg(2 * Mp) -
         0.0005L * CosDeg(M + Mp);
  return e;
}

std::optional<TSolarEclipse> ComputeSolarEclipse(TEphemerisContext& ctx, long lunation) {
  const TSolarEclipseEstimate estimate = EstimateSolarEclipse(lunation);
  if (!estimate.FPossible || std::fabs(estimate.FGamma) > kSureNoEclipseGamma + 0.1L)
    return std::nullopt;
  // Refit around the whole hour nearest greatest eclipse until it stays there.
  Extended jd0 = std::floor(estimate.FJDE * 24.0L + 0.5L) / 24.0L;
  TBesselianFit fit;
  std::optional<TSolarEclipseGreatest> greatest;
  for (int pass = 0; pass < 4; ++pass) {
    fit = FitBesselianElements(ctx, jd0);
    greatest = SolarEclipseAtGreatest(fit, 0);
    if (!greatest || std::fabs(greatest->FHours) <= 0.5L) break;
    jd0 += std::round(greatest->FHours) / 24.0L;
  }
  if (!greatest) return std::nullopt;
  TSolarEclipse e;
  e.FLunation = lunation;
  e.FElements = fit;
  e.FJDE = fit.FJD0 + greatest->FHours / 24.0L;
  e.FDeltaT = DeltaTEspenakMeeus2006(DecimalYear(e.FJDE));
  e.FGreatest = *SolarEclipseAtGreatest(fit, e.FDeltaT);
  return e;
}

bool SolarEclipseOccurs(TEphemerisContext& ctx, long lunation) {
  const TSolarEclipseEstimate estimate = EstimateSolarEclipse(lunation);
  if (!estimate.FPossible) return false;
  const Extended g = std::fabs(estimate.FGamma);
  if (g < kSureEclipseGamma) return true;
  if (g > kSureNoEclipseGamma) return false;
  return ComputeSolarEclipse(ctx, lunation).has_value();
}

}  // namespace qv
