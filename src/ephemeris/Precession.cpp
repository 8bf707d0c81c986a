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
constexpr Extended kPrecessionInLongitude[] = {
    -8.66e-10L, -4.759e-8L, 2.424e-7L, 1.3095e-5L, 1.7451e-4L,
    -1.8055e-3L, -0.235316L, 0.07732L, 111.1971L, 50290.966L};
// Node of the moving ecliptic on the J2000 ecliptic, radians.
constexpr Extended kEclipticNode[] = {
    6.6402e-16L, -2.69151e-15L, -1.547021e-12L, 7.521313e-12L, 6.3190131e-10L, -3.48388152e-9L,
    -1.813065896e-7L, 2.75036225e-8L, 7.4394531426e-5L, -0.042078604317L, 3.052112654975L};
// Inclination of the moving ecliptic to the J2000 ecliptic, radians.
constexpr Extended kEclipticInclination[] = {
    1.2147e-16L, 7.3759e-17L, -8.26287e-14L, 2.50341e-13L, 2.4650839e-11L, -5.4000441e-11L,
    1.32115526e-9L, -5.998737027e-7L, -1.6242797091e-5L, 0.002278495537L, 0.0L};

// Rotation of the coordinate frame about the z axis by angle a.
TRectangular RotateZ(const TRectangular& v, Extended a) {
  Extended s, c;
  SinCos(a, s, c);
  return {c * v.x + s * v.y, -s * v.x + c * v.y, v.z};
}

// Rotation of the coordinate frame about the x axis by angle a.
TRectangular RotateX(const TRectangular& v, Extended a) {
  Extended s, c;
  SinCos(a, s, c);
  return {v.x, c * v.y + s * v.z, -s * v.y + c * v.z};
}

}  // namespace

TRectangular Precess(TEphemerisContext& ctx, const TRectangular& v, int direction, Extended jdTD,
                     TSpherical& spherical) {
  if (jdTD == kJ2000) {
    spherical = RectToSpherical(v);
    return v;
  }
  const bool toJ2000 = direction == kPrecessToJ2000;

  // Equator of the starting epoch to its ecliptic.
  const Extended epsStart = MeanObliquity(ctx, toJ2000 ? jdTD : kJ2000);
  TRectangular r = RotateX(v, epsStart);

  const Extended t = JulianMillennia(jdTD);
  const Extended pA = STR * t * EvaluatePolynomial(t, kPrecessionInLongitude);
  const Extended W = EvaluatePolynomial(t, kEclipticNode);
  const Extended inclination = EvaluatePolynomial(t, kEclipticInclination);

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
  const Extended epsEnd = MeanObliquity(ctx, toJ2000 ? kJ2000 : jdTD);
  r = RotateX(r, -epsEnd);
  spherical = RectToSpherical(r);
  return r;
}

TRectangular Precess(TEphemerisContext& ctx, const TRectangular& v, int direction, Extended jdTD) {
  TSpherical unused;
  return Precess(ctx, v, direction, jdTD, unused);
}

Extended GeneralPrecession(Extended jd) {
  const Extended T = JulianCenturies(jd);
  const Extended t = (kJ2000 - jd) / 36525.0L;  // from jd to J2000.0, centuries
  const Extended p = (5029.0966L + 2.22226L * T - 0.000042L * T * T) * t +
                     (1.11113L - 0.000042L * T) * t * t - 0.000006L * t * t * t;
  return p * STR;
}

}  // namespace qv
