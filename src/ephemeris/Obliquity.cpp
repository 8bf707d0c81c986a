#include "ephemeris/Obliquity.h"

#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/TimeArguments.h"

namespace qv {

namespace {
// Laskar (1986), arcseconds, highest power of U first (U in Julian millennia).
constexpr Extended kLaskarObliquity[] = {
    0.000000000245L, 0.00000000579L, 0.0000002787L, 0.000000712L, -0.00003905L, -0.0024967L,
    -0.005138L,      1.99925L,       -0.0155L,      -468.093L,    84381.448L};
}  // namespace

Extended MeanObliquity(TEphemerisContext& ctx, Extended jdTD) {
  TObliquityCache& c = ctx.FObliquity;
  if (c.FValid && c.FJD == jdTD) return c.FEps;
  const Extended eps = EvaluatePolynomial(JulianMillennia(jdTD), kLaskarObliquity) * STR;
  c.FValid = true;
  c.FJD = jdTD;
  c.FEps = eps;
  c.FCosEps = std::cos(eps);
  c.FSinEps = std::sin(eps);
  return eps;
}

}  // namespace qv
