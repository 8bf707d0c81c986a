#include "ephemeris/StellarAberration.h"

#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/Sun.h"
#include "ephemeris/TimeArguments.h"

namespace qv {

namespace {

constexpr Extended kAberrationConstant = 20.49552L;  // arcseconds

}  // namespace

void StellarAberration(TEphemerisContext& ctx, Extended& ra, Extended& dec, Extended jdTD) {
  const Extended T = JulianCenturies(jdTD);
  // Sun's mean anomaly and equation of the centre, degrees.
  const Extended M = DegToRad(357.52911L + T * (35999.05029L - T * 0.0001537L));
  const Extended C = (1.914602L - T * (0.004817L + T * 0.000014L)) * std::sin(M) +
                     (0.019993L - 0.000101L * T) * std::sin(2 * M) + 0.000289L * std::sin(3 * M);
  const Extended sun = SunMeanLongitude(jdTD) + DegToRad(C);
  // Eccentricity of the Earth's orbit and longitude of its perihelion.
  const Extended e = 0.016708634L - T * (0.000042037L + T * 0.0000001267L);
  const Extended perihelion = DegToRad(102.93735L + T * (1.71946L + T * 0.00046L));
  const Extended eps = MeanObliquity(ctx, jdTD);

  const Extended k = kAberrationConstant;
  const Extended ca = std::cos(ra), sa = std::sin(ra);
  const Extended cd = std::cos(dec), sd = std::sin(dec);
  const Extended ce = std::cos(eps), te = std::tan(eps);
  const Extended cs = std::cos(sun), ss = std::sin(sun);
  const Extended cp = std::cos(perihelion), sp = std::sin(perihelion);

  const Extended dRa = (-k * (ca * cs * ce + sa * ss) + e * k * (ca * cp * ce + sa * sp)) / cd;
  const Extended dDec = -k * (cs * ce * (te * cd - sa * sd) + ca * sd * ss) +
                        e * k * (cp * ce * (te * cd - sa * sd) + ca * sd * sp);
  ra += dRa * STR;
  dec += dDec * STR;
}

}  // namespace qv
