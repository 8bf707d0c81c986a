#include "catalogue/LunarEclipseSearch.h"

#include <cmath>

#include "catalogue/LunarEclipseGeometry.h"
#include "catalogue/MeeusLunarPhases.h"
#include "eclipses/PolynomialFit.h"
#include "ephemeris/EventSearch.h"
#include "ephemeris/Nutation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/SiderealTime.h"
#include "time/Calendars.h"
#include "time/DeltaTEspenakMeeus2006.h"

namespace qv {

namespace {

constexpr Real kHour = 1.0 / 24.0;
// Greatest eclipse to within 0.01 s; central differences over 8.6 s.
constexpr Real kTimeTolerance = 1e-7;
constexpr Real kDerivativeStep = 1e-4;
// A greatest eclipse this far from the centre of the sampled window gets a new window.
constexpr Real kRecentreHours = 1.5;
// Contacts lie within 3.2 h of greatest eclipse (longest penumbral phase about 6.3 h).
constexpr Real kContactReachHours = 4.0;
// The Moon's ecliptic latitude changes by at most 1.19 deg/day (i = 5.15 deg times its
// motion); the pre-check allows 3 h of that between the predicted full moon and the
// greatest eclipse.
constexpr Real kLatitudeDriftMargin = 0.15 * kPi / 180.0;
// The shadow radii and the Moon's semidiameter scale with the Moon's distance, which
// changes by less than 0.05 % an hour.
constexpr Real kLimitMargin = 0.005 * kPi / 180.0;

// Ecliptic latitude (radians) of an equatorial vector, mean obliquity eps.
Real EclipticLatitude(const TRectangular& v, Real eps) {
  const Real z = -v.y * std::sin(eps) + v.z * std::cos(eps);
  return std::asin(z / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
}

// Instant of one contact: where f changes sign between a and b; 0 when it does not.
Real Contact(const TimeFunction& f, Real a, Real b) {
  const auto t = FindRoot(f, a, b, kTimeTolerance);
  return t ? *t : 0;
}

// The hours from greatest eclipse of the samples of the Moon's polynomials.
constexpr Real kPolynomialHours[7] = {-3, -2, -1, 0, 1, 2, 3};

std::string TypeCode(const TLunarShadowState& s, Real magPenumbra, Real magUmbra) {
  if (magUmbra >= 1) {
    // Central: the shadow axis crosses the Moon's disc.
    if (s.FSeparation < s.FMoonSemidiameter) return s.FNorth >= 0 ? "T+" : "T-";
    return "T";
  }
  if (magUmbra > 0) return "P";
  return magPenumbra >= 1 ? "Nx" : "N";
}

enum TPreCheck { pcNone, pcUnclear, pcSure };

// What one position of the Moon and the Sun near the full moon tells.
TPreCheck PreCheck(TEphemerisContext& ctx, Real jd, const TRectangular& moon,
                   const TRectangular& sun) {
  const TLunarShadowState s = LunarShadowState(moon, sun);
  const Real limit = s.FPenumbraRadius + s.FMoonSemidiameter;
  // The separation is never below the difference of ecliptic latitudes.
  const Real eps = MeanObliquity(ctx, jd);
  const Real dLat = std::fabs(EclipticLatitude(moon, eps) + EclipticLatitude(sun, eps));
  if (dLat - kLatitudeDriftMargin > limit) return pcNone;
  // The least separation is not above this one; the limit changes with the distances by
  // less than kLimitMargin within 3 h.
  if (s.FSeparation < limit - kLimitMargin) return pcSure;
  return pcUnclear;
}

// Meeus's argument of latitude at the mean full moon (Astronomical Algorithms, ch. 49):
// beyond 26.7 deg from a node (|sin F| > 0.45; lunar eclipses need less than 21 deg,
// ch. 54) the Moon is far from the shadow, with room for the secular terms at -2000.
bool NearNode(long lunation) {
  const Real k = static_cast<Real>(lunation) + 0.5;
  const Real T = k / 1236.85;
  const Real F = 160.7108 + 390.67050284 * k - 0.0016118 * T * T;
  return std::fabs(SinDeg(F)) <= 0.45;
}

// The sampled window around the least distance of the Moon's centre from the shadow
// axis near the full moon of a lunation, and that instant; nothing when the Moon is
// certainly far from the shadow.
struct TLeastDistance {
  std::optional<TLunarEclipseGeometry> FGeometry;
  Real FJD = 0;
};

std::optional<TLeastDistance> FindLeastDistance(TEphemerisContext& ctx, long lunation) {
  if (!NearNode(lunation)) return std::nullopt;
  Real centre = MeeusFullMoon(lunation);
  TRectangular moon = ApparentMoonVector(ctx, centre);
  TRectangular sun = ApparentSunVector(ctx, centre);
  if (PreCheck(ctx, centre, moon, sun) == pcNone) return std::nullopt;

  TLeastDistance least;
  std::optional<TLunarEclipseGeometry>& geometry = least.FGeometry;
  Real& greatest = least.FJD;
  greatest = centre;
  for (int attempt = 0; attempt < 3; ++attempt) {
    geometry.emplace(ctx, centre, moon, sun);
    const TLunarEclipseGeometry& g = *geometry;
    const TimeFunction distance = [&g](Real jd) { return g.At(jd).FSeparation; };
    const auto t = FindExtremum(distance, centre - kRecentreHours * 2 * kHour,
                                centre + kRecentreHours * 2 * kHour, kTimeTolerance,
                                kDerivativeStep);
    if (!t) return std::nullopt;  // no approach near this full moon
    greatest = *t;
    if (std::fabs(greatest - centre) <= kRecentreHours * kHour) break;
    centre = greatest;
    moon = ApparentMoonVector(ctx, centre);
    sun = ApparentSunVector(ctx, centre);
  }
  return least;
}

}  // namespace

Real MeeusFullMoon(long lunation) { return MeeusLunarPhase(lunation, 2); }

bool LunarEclipseOccurs(TEphemerisContext& ctx, long lunation) {
  if (!NearNode(lunation)) return false;
  const Real centre = MeeusFullMoon(lunation);
  const TRectangular moon = ApparentMoonVector(ctx, centre);
  const TRectangular sun = ApparentSunVector(ctx, centre);
  switch (PreCheck(ctx, centre, moon, sun)) {
    case pcNone: return false;
    case pcSure: return true;
    case pcUnclear: break;
  }
  return FindLunarEclipse(ctx, lunation).has_value();
}

bool ChauvenetPenumbraReached(TEphemerisContext& ctx, long lunation) {
  const auto least = FindLeastDistance(ctx, lunation);
  return least && least->FGeometry->At(least->FJD).ChauvenetPenumbralMagnitude() > 0;
}

std::optional<TLunarEclipseEvent> FindLunarEclipse(TEphemerisContext& ctx, long lunation) {
  // Greatest eclipse: the least distance of the Moon's centre from the shadow axis.
  const auto least = FindLeastDistance(ctx, lunation);
  if (!least) return std::nullopt;
  const TLunarEclipseGeometry& g = *least->FGeometry;
  const Real greatest = least->FJD;
  const TLunarShadowState s = g.At(greatest);
  const Real magPenumbra = s.PenumbralMagnitude();
  if (magPenumbra <= 0) return std::nullopt;

  TLunarEclipseEvent e;
  e.FLunation = lunation;
  e.FJD = greatest;
  e.FGamma = s.FGamma;
  e.FMagPenumbra = magPenumbra;
  e.FMagUmbra = s.UmbralMagnitude();
  e.FType = TypeCode(s, e.FMagPenumbra, e.FMagUmbra);

  // Phase durations: the Moon's limb on the penumbra, on the umbra (outer contacts) and
  // wholly inside the umbra (inner contacts).
  const Real before = greatest - kContactReachHours * kHour;
  const Real after = greatest + kContactReachHours * kHour;
  auto duration = [&](auto margin) {
    const TimeFunction f = [&](Real jd) {
      const TLunarShadowState x = g.At(jd);
      return x.FSeparation - margin(x);
    };
    if (f(greatest) >= 0) return Real{0};
    const Real first = Contact(f, before, greatest);
    const Real last = Contact(f, greatest, after);
    return first > 0 && last > 0 ? (last - first) * 24 : Real{0};
  };
  e.FDurationPenumbra = duration(
      [](const TLunarShadowState& x) { return x.FPenumbraRadius + x.FMoonSemidiameter; });
  if (e.FMagUmbra > 0)
    e.FDurationPartial = duration(
        [](const TLunarShadowState& x) { return x.FUmbraRadius + x.FMoonSemidiameter; });
  if (e.FMagUmbra >= 1)
    e.FDurationTotal = duration(
        [](const TLunarShadowState& x) { return x.FUmbraRadius - x.FMoonSemidiameter; });

  // The Moon in the zenith: its declination, and its Greenwich hour angle at UT.
  e.FDeltaT = DeltaTEspenakMeeus2006(JDToEpoch(greatest));
  const TRectangular m = g.MoonAt(greatest);
  const Real ra = std::atan2(m.y, m.x);
  const Real dec = std::atan2(m.z, std::hypot(m.x, m.y));
  Real dPsi = 0, dEps = 0;
  Nutation(ctx, greatest, dPsi, dEps);
  const Real eps = MeanObliquity(ctx, greatest) + dEps;
  const Real gast = GMST(greatest - e.FDeltaT / 86400.0) * kPi / 12 + dPsi * std::cos(eps);
  e.FLatitude = RadToDeg(dec);
  e.FLongitude = RadToDeg(NormalizeSigned(gast - ra));

  // The Moon's polynomials, right ascension continuous through 0/360 deg: least-squares
  // quadratics in the closed form of symmetric samples, as the catalogue always had them.
  Real raDeg[7], decDeg[7], dist[7];
  const Real ra0 = RadToDeg(NormalizePositive(ra));
  for (int i = 0; i < 7; ++i) {
    const TRectangular v = g.MoonAt(greatest + kPolynomialHours[i] * kHour);
    raDeg[i] = ra0 + RadToDeg(NormalizeSigned(std::atan2(v.y, v.x) - ra));
    decDeg[i] = RadToDeg(std::atan2(v.z, std::hypot(v.x, v.y)));
    dist[i] = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  }
  FitPolynomial(kPolynomialHours, raDeg, e.FRA, fsSymmetricClosedForm);
  FitPolynomial(kPolynomialHours, decDeg, e.FDEC, fsSymmetricClosedForm);
  FitPolynomial(kPolynomialHours, dist, e.FR, fsSymmetricClosedForm);
  return e;
}

std::vector<TLunarEclipseEvent> SearchLunarEclipses(TEphemerisContext& ctx, long lunationFrom,
                                                    long lunationTo) {
  std::vector<TLunarEclipseEvent> events;
  for (long k = lunationFrom; k < lunationTo; ++k)
    if (auto e = FindLunarEclipse(ctx, k)) events.push_back(std::move(*e));
  return events;
}

}  // namespace qv
