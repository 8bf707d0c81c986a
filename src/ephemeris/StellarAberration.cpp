#include "ephemeris/StellarAberration.h"

#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/Sun.h"
#include "ephemeris/TimeArguments.h"

namespace qv {

namespace {

constexpr Real kAberrationConstant = 20.49552;  // arcseconds

}  // namespace

void StellarAberration(TEphemerisContext& ctx, Real& ra, Real& dec, Real jdTD) {
  const Real T = JulianCenturies(jdTD);
  // Sun's mean anomaly and equation of the centre, degrees.
  const Real M = DegToRad(357.52911 + T * (35999.05029 - T * 0.0001537));
  const Real C = (1.914602 - T * (0.004817 + T * 0.000014)) * std::sin(M) +
                     (0.019993 - 0.000101 * T) * std::sin(2 * M) + 0.000289 * std::sin(3 * M);
  const Real sun = SunMeanLongitude(jdTD) + DegToRad(C);
  // Eccentricity of the Earth's orbit and longitude of its perihelion.
  const Real e = 0.016708634 - T * (0.000042037 + T * 0.0000001267);
  const Real perihelion = DegToRad(102.93735 + T * (1.71946 + T * 0.00046));
  const Real eps = MeanObliquity(ctx, jdTD);

  const Real k = kAberrationConstant;
  const Real ca = std::cos(ra), sa = std::sin(ra);
  const Real cd = std::cos(dec), sd = std::sin(dec);
  const Real ce = std::cos(eps), te = std::tan(eps);
  const Real cs = std::cos(sun), ss = std::sin(sun);
  const Real cp = std::cos(perihelion), sp = std::sin(perihelion);

  const Real dRa = (-k * (ca * cs * ce + sa * ss) + e * k * (ca * cp * ce + sa * sp)) / cd;
  const Real dDec = -k * (cs * ce * (te * cd - sa * sd) + ca * sd * ss) +
                        e * k * (cp * ce * (te * cd - sa * sd) + ca * sd * sp);
  ra += dRa * STR;
  dec += dDec * STR;
}

}  // namespace qv
