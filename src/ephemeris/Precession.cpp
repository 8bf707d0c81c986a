#include "ephemeris/Precession.h"

#include <cmath>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/SinCos.h"
#include "ephemeris/TimeArguments.h"

namespace qv {

namespace {

// Long-term expansions in t = Julian millennia from J2000.0, highest power first
// (Laskar 1986; Williams 1994; Simon et al. 1994, as used in Moshier's precession).
// Precession in longitude pA / t, arcseconds (50290.966" per millennium).
constexpr Real kPrecessionInLongitude[] = {
    -8.66e-10, -4.759e-8, 2.424e-7, 1.3095e-5, 1.7451e-4,
    -1.8055e-3, -0.235316, 0.07732, 111.1971, 50290.966};
// Node of the moving ecliptic on the J2000 ecliptic, radians.
constexpr Real kEclipticNode[] = {
    6.6402e-16, -2.69151e-15, -1.547021e-12, 7.521313e-12, 6.3190131e-10, -3.48388152e-9,
    -1.813065896e-7, 2.75036225e-8, 7.4394531426e-5, -0.042078604317, 3.052112654975};
// Inclination of the moving ecliptic to the J2000 ecliptic, radians.
constexpr Real kEclipticInclination[] = {
    1.2147e-16, 7.3759e-17, -8.26287e-14, 2.50341e-13, 2.4650839e-11, -5.4000441e-11,
    1.32115526e-9, -5.998737027e-7, -1.6242797091e-5, 0.002278495537, 0.0};

// Rotation of the coordinate frame about the z axis by angle a.
TRectangular RotateZ(const TRectangular& v, Real a) {
  Real s, c;
  SinCos(a, s, c);
  return {c * v.x + s * v.y, -s * v.x + c * v.y, v.z};
}

// Rotation of the coordinate frame about the x axis by angle a.
TRectangular RotateX(const TRectangular& v, Real a) {
  Real s, c;
  SinCos(a, s, c);
  return {v.x, c * v.y + s * v.z, -s * v.y + c * v.z};
}

}  // namespace

TRectangular Precess(TEphemerisContext& ctx, const TRectangular& v, int direction, Real jdTD,
                     TSpherical& spherical) {
  if (jdTD == kJ2000) {
    spherical = RectToSpherical(v);
    return v;
  }
  const bool toJ2000 = direction == kPrecessToJ2000;

  // Equator of the starting epoch to its ecliptic.
  const Real epsStart = MeanObliquity(ctx, toJ2000 ? jdTD : kJ2000);
  TRectangular r = RotateX(v, epsStart);

  const Real t = JulianMillennia(jdTD);
  const Real pA = STR * t * EvaluatePolynomial(t, kPrecessionInLongitude);
  const Real W = EvaluatePolynomial(t, kEclipticNode);
  const Real inclination = EvaluatePolynomial(t, kEclipticInclination);

  // From the ecliptic and equinox of one epoch to those of the other, through the node of
  // the moving ecliptic on the J2000 ecliptic.
  if (toJ2000) {
    r = RotateZ(r, W + pA);
    r = RotateX(r, -inclination);
    r = RotateZ(r, -W);
  } else {
    r = RotateZ(r, W);
    r = RotateX(r, inclination);
    r = RotateZ(r, -W - pA);
  }

  // Ecliptic of the final epoch back to its equator.
  const Real epsEnd = MeanObliquity(ctx, toJ2000 ? kJ2000 : jdTD);
  r = RotateX(r, -epsEnd);
  spherical = RectToSpherical(r);
  return r;
}

TRectangular Precess(TEphemerisContext& ctx, const TRectangular& v, int direction, Real jdTD) {
  TSpherical unused;
  return Precess(ctx, v, direction, jdTD, unused);
}

Real GeneralPrecession(Real jd) {
  const Real T = JulianCenturies(jd);
  const Real t = (kJ2000 - jd) / 36525.0;  // from jd to J2000.0, centuries
  const Real p = (5029.0966 + 2.22226 * T - 0.000042 * T * T) * t +
                     (1.11113 - 0.000042 * T) * t * t - 0.000006 * t * t * t;
  return p * STR;
}

}  // namespace qv
