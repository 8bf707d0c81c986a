// Contacts and least distance of a transit of Mercury or Venus, geocentric and for an
// observer, by Newton corrections of the time on the relative coordinates of the planet
// and the Sun (Explanatory Supplement 1961, sec. 10B; Meeus, "Transits", 1989).
#include <cmath>

#include "eclipses/ContactSolver.h"
#include "eclipses/TransitElements.h"
#include "time/EarthFigure.h"

namespace qv {
namespace {

// Every time iteration: 0.0001 h (0.36 s) tolerance on hours from the reference instant.
constexpr TNewtonSettings kTransitIteration{0.0001, kTransitIterationLimit, 1.0, false};
// The Sun's semidiameter at 1 AU, arcseconds.
constexpr Real kSunSemidiameterAt1AU = 959.63;
// Solar parallax, arcseconds, and Earth equatorial radii per AU.
constexpr Real kSolarParallaxArcsec = 8.794148;
constexpr Real kEarthRadiiPerAU = 23455.0;
// Factor of the hourly-rate parallax terms: the solar parallax times the Earth's
// rotation, 0.2618 radians per hour (8.794 * 0.2618 = 2.30).
constexpr Real kParallaxRateFactor = 2.3;
// Rotation of the Earth in degrees per day, for the hour angle during Delta T.
constexpr Real kEarthRotationDegPerDay = 360.985248;

// Relative place of the planet with respect to the Sun's centre at one time, x positive
// west and y positive north in arcseconds, rates per hour; and what the local
// circumstances take from that step.
struct TRelativePlace : TPlaneMotion {
  Real SunAltitudeDeg = 0;
  Real SunDistance = 0;   // AU (topocentric for the observer)
  Real BodyDistance = 0;  // AU (topocentric for the observer)
};

// Least distance from t = 0. last holds the place of the last evaluated step. False when
// the step limit was reached.
template <class Evaluate>
bool IterateLeastDistance(const Evaluate& at, Real& t, TRelativePlace& last) {
  t = 0;
  return SolveLeastDistance(at, kTransitIteration, t, last) == nwConverged;
}

// One contact from t = 0: a = +1 exterior, -1 interior; b = -1 ingress, +1 egress. The
// radius s is the sum or difference of the geocentric semidiameters at t. False when the
// discs cannot touch at some step (S^2 > 1) or the step limit was reached.
template <class Evaluate>
bool IterateContact(const TTransitElements& e, const Evaluate& at, Real a, Real b,
                    Real& t, TRelativePlace& last) {
  t = 0;
  const auto radius = [&e, a](const TRelativePlace&, Real time) {
    return kSunSemidiameterAt1AU / e.R(time) + a * e.BodySemidiameterAt1AU() / e.delta(time);
  };
  return SolveContact(at, radius, b, kTransitIteration, t, last) == nwConverged;
}

// Position angle of the planet from the Sun's centre, from north through east, degrees.
Real PositionAngleDeg(const TRelativePlace& p) {
  return RadToDeg(NormalizePositive(std::atan2(-p.x, p.y)));
}

struct TContactKind {
  Real a, b;
};
constexpr TContactKind kContactI{+1, -1};
constexpr TContactKind kContactII{-1, -1};
constexpr TContactKind kContactIII{-1, +1};
constexpr TContactKind kContactIV{+1, +1};

}  // namespace

bool TTransitElements::CalcGeocentricPhase(TGeocentricPhase& g) const {
  g = TGeocentricPhase{};
  g.Body = FBody;
  g.Series = FSeries;
  const auto at = [this](Real t) {
    TRelativePlace p;
    p.x = X(t);
    p.y = Y(t);
    p.dx = dX(t);
    p.dy = dY(t);
    return p;
  };

  Real t = 0;
  TRelativePlace last;
  if (!IterateLeastDistance(at, t, last)) return false;
  g.JDM = JulianDayTD(t);
  g.LAD = std::sqrt(last.x * last.x + last.y * last.y);
  g.sSun = kSunSemidiameterAt1AU / R(t);
  g.sBody = BodySemidiameterAt1AU() / delta(t);
  g.HasContacts = g.LAD <= g.sSun + g.sBody;
  g.HasInteriorContacts = g.LAD <= g.sSun - g.sBody;
  if (!g.HasContacts) return false;

  const auto contact = [&](const TContactKind& c, Real& jd, Real& pa) {
    Real tc = 0;
    TRelativePlace p;
    if (!IterateContact(*this, at, c.a, c.b, tc, p)) return;
    jd = JulianDayTD(tc);
    pa = PositionAngleDeg(p);
  };
  contact(kContactI, g.JD0, g.P0);
  contact(kContactIV, g.JD3, g.P3);
  if (g.HasInteriorContacts) {
    contact(kContactII, g.JD1, g.P1);
    contact(kContactIII, g.JD2, g.P2);
  }
  return true;
}

bool TTransitElements::LocalCircumstances(TLocalCircumstances& lc) const {
  const Real heightMetres = 0;  // the observer's elevation is deliberately not used
  const Real phi = DegToRad(lc.Latitude);
  const Real u = std::atan(kEarthAxisRatio * std::tan(phi));
  const Real sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const Real rhoSin =
      kEarthAxisRatio * std::sin(u) + heightMetres / kEarthEquatorialRadiusMetres * sinPhi;
  const Real rhoCos = std::cos(u) + heightMetres / kEarthEquatorialRadiusMetres * cosPhi;

  lc.HasContacts = lc.HasInteriorContacts = false;
  lc.JD0 = lc.JD1 = lc.JD2 = lc.JD3 = lc.JDM = 0;
  lc.Alt0 = lc.Alt1 = lc.Alt2 = lc.Alt3 = lc.AltM = 0;
  lc.LAD = lc.sSun = lc.sBody = 0;
  lc.Body = FBody;
  lc.Series = FSeries;
  lc.deltaT = FDeltaT;

  // Topocentric relative place: the geocentric one corrected by the difference of the
  // parallaxes of the planet and the Sun (hour angles from the elements' ephemeris hour
  // angles, less the Earth's rotation during Delta T).
  const Real rotationDuringDeltaT = lc.deltaT * kEarthRotationDegPerDay;
  const auto at = [&](Real t) {
    const Real H = DegToRad(M(t) - lc.Longitude - rotationDuringDeltaT);
    const Real H1 = DegToRad(M1(t) - lc.Longitude - rotationDuringDeltaT);
    const Real dSun = DegToRad(d(t)), dBody = DegToRad(d1(t));
    const Real sinH = std::sin(H), cosH = std::cos(H);
    const Real sinH1 = std::sin(H1), cosH1 = std::cos(H1);
    const Real sinD = std::sin(dSun), cosD = std::cos(dSun);
    const Real sinD1 = std::sin(dBody), cosD1 = std::cos(dBody);
    const Real N = rhoCos * cosH * cosD + rhoSin * sinD;
    const Real N1 = rhoCos * cosH1 * cosD1 + rhoSin * sinD1;
    const Real Rp = R(t) - N / kEarthRadiiPerAU;
    const Real deltap = delta(t) - N1 / kEarthRadiiPerAU;
    TRelativePlace p;
    p.x = X(t) - kSolarParallaxArcsec * rhoCos * (sinH / Rp - sinH1 / deltap);
    p.y = Y(t) + kSolarParallaxArcsec * ((cosD / Rp - cosD1 / deltap) * rhoSin -
                                         (sinD * cosH / Rp - sinD1 * cosH1 / deltap) * rhoCos);
    p.dx = dX(t) - kParallaxRateFactor * rhoCos * (cosH / Rp - cosH1 / deltap);
    p.dy = dY(t) + kParallaxRateFactor * rhoCos * (sinD * sinH / Rp - sinD1 * sinH1 / deltap);
    p.SunAltitudeDeg = RadToDeg(std::asin(sinD * sinPhi + cosD * cosPhi * cosH));
    p.SunDistance = Rp;
    p.BodyDistance = deltap;
    return p;
  };

  Real t = 0;
  TRelativePlace last;
  if (!IterateLeastDistance(at, t, last)) return false;
  lc.JDM = JulianDayTD(t) - lc.deltaT;
  lc.LAD = std::sqrt(last.x * last.x + last.y * last.y);
  lc.AltM = last.SunAltitudeDeg;
  lc.sSun = kSunSemidiameterAt1AU / last.SunDistance;
  lc.sBody = BodySemidiameterAt1AU() / last.BodyDistance;
  lc.HasContacts = lc.LAD <= lc.sSun + lc.sBody;
  lc.HasInteriorContacts = lc.LAD <= lc.sSun - lc.sBody;

  if (lc.HasContacts) {
    const auto contact = [&](const TContactKind& c, Real& jd, Real& alt) {
      Real tc = 0;
      TRelativePlace p;
      if (!IterateContact(*this, at, c.a, c.b, tc, p)) return;
      jd = JulianDayTD(tc) - lc.deltaT;
      alt = p.SunAltitudeDeg;
    };
    contact(kContactI, lc.JD0, lc.Alt0);
    contact(kContactIV, lc.JD3, lc.Alt3);
    if (lc.HasInteriorContacts) {
      contact(kContactII, lc.JD1, lc.Alt1);
      contact(kContactIII, lc.JD2, lc.Alt2);
    }
  }
  return lc.HasContacts &&
         (lc.Alt0 > 0 || lc.Alt1 > 0 || lc.AltM > 0 || lc.Alt2 > 0 || lc.Alt3 > 0);
}

}  // namespace qv
