#include "ephemeris/Obliquity.h"

#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/TimeArguments.h"

namespace qv {

namespace {
// Laskar (1986), arcseconds, highest power of U first (U in Julian millennia).
constexpr Real kLaskarObliquity[] = {
    0.000000000245, 0.00000000579, 0.0000002787, 0.000000712, -0.00003905, -0.0024967,
    -0.005138,      1.99925,       -0.0155,      -468.093,    84381.448};
}  // namespace

Real MeanObliquity(TEphemerisContext& ctx, Real jdTD) {
  TObliquityCache& c = ctx.FObliquity;
  if (c.FValid && c.FJD == jdTD) return c.FEps;
  const Real eps = EvaluatePolynomial(JulianMillennia(jdTD), kLaskarObliquity) * STR;
  c.FValid = true;
  c.FJD = jdTD;
  c.FEps = eps;
  c.FCosEps = std::cos(eps);
  c.FSinEps = std::sin(eps);
  return eps;
}

}  // namespace qv
