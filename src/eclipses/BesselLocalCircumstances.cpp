// Local circumstances of a solar eclipse from its Besselian elements: the observer's
// coordinates (xi, eta, zeta) on the fundamental plane and Newton corrections of the
// time for the maximum and the contacts (Explanatory Supplement 1961, sec. 9C;
// Meeus, "Elements of Solar Eclipses 1951-2200", ch. "Local circumstances").
#include <cmath>
#include <utility>

#include "eclipses/BesselSE.h"
#include "eclipses/ContactSolver.h"
#include "time/EarthFigure.h"

namespace qv {
namespace {

// Every time iteration: 0.0002 h (0.72 s) tolerance on the Julian day (TD).
constexpr TNewtonSettings kBesselIteration{0.0002, kBesselIterationLimit, 24.0, false};
// Rotation of the Earth in degrees per second of time (1.002738 * 15 / 3600).
constexpr Real kEarthRotationDegPerSecond = 0.00417807;
// Degrees to radians as used in the hourly variations xi' and eta'.
constexpr Real kRadiansPerDegreeRates = 0.01745329;

// Geocentric place of the observer and the trigonometry of the geodetic latitude.
struct TObserverTerms {
  Real RhoSinPhi = 0;  // rho sin phi'
  Real RhoCosPhi = 0;  // rho cos phi'
  Real SinLat = 0;     // sin phi (geodetic), for the Sun's altitude
  Real CosLat = 0;
  Real LongitudeDeg = 0;  // positive west
};

// The quantities of one instant of the iteration. The shadow axis relative to the
// observer is x = u = X - xi, y = v = Y - eta (Earth radii) with the rates
// dx = a = X' - xi', dy = b = Y' - eta' (Earth radii per hour).
struct TInstant : TPlaneMotion {
  Real n2 = 0, n = 0;    // a^2 + b^2 and its root
  Real L1p = 0, L2p = 0;  // cone radii in the observer's plane, L - zeta tan f
  Real SunAltitudeDeg = 0;
};

TObserverTerms ObserverTerms(Real latitudeDeg, Real longitudeDeg) {
  const Real heightMetres = 0;  // the observer's elevation is deliberately not used
  const Real phi = DegToRad(latitudeDeg);
  const Real u = std::atan(kEarthAxisRatio * std::tan(phi));
  TObserverTerms o;
  o.SinLat = std::sin(phi);
  o.CosLat = std::cos(phi);
  o.RhoSinPhi =
      kEarthAxisRatio * std::sin(u) + heightMetres / kEarthEquatorialRadiusMetres * o.SinLat;
  o.RhoCosPhi = std::cos(u) + heightMetres / kEarthEquatorialRadiusMetres * o.CosLat;
  o.LongitudeDeg = longitudeDeg;
  return o;
}

// Evaluates the quantities of one instant for one observer through the public element
// functions of the elements.
struct TBesselEvaluator {
  const TBesselianElements& E;
  const TObserverTerms& O;
  Real Mu1;  // M1, degrees per hour (the constant rate, not the derivative at t)
  Real D1;   // d1, degrees per hour

  TInstant At(Real jd) const {
    const Real H = DegToRad(E.M(jd) - O.LongitudeDeg -
                                E.GetDeltaT() * kEarthRotationDegPerSecond * 86400.0);
    const Real dRad = DegToRad(E.d(jd));
    const Real sinH = std::sin(H), cosH = std::cos(H);
    const Real sinD = std::sin(dRad), cosD = std::cos(dRad);
    const Real xi = O.RhoCosPhi * sinH;
    const Real eta = O.RhoSinPhi * cosD - O.RhoCosPhi * cosH * sinD;
    const Real zeta = O.RhoSinPhi * sinD + O.RhoCosPhi * cosH * cosD;
    const Real xiRate = kRadiansPerDegreeRates * Mu1 * O.RhoCosPhi * cosH;
    const Real etaRate = kRadiansPerDegreeRates * (Mu1 * xi * sinD - zeta * D1);
    TInstant s;
    s.x = E.X(jd) - xi;
    s.y = E.Y(jd) - eta;
    s.dx = E.dX(jd) - xiRate;
    s.dy = E.dY(jd) - etaRate;
    s.L1p = E.L1(jd) - zeta * E.GetTanF1();
    s.L2p = E.L2(jd) - zeta * E.GetTanF2();
    s.n2 = s.dx * s.dx + s.dy * s.dy;
    s.n = std::sqrt(s.n2);
    s.SunAltitudeDeg = RadToDeg(std::asin(sinD * O.SinLat + cosD * O.CosLat * cosH));
    return s;
  }
};

// (a v - u b) / (n L): the sine-like quantity S of the contact equations.
Real ContactS(const TInstant& s, Real L) { return (s.dx * s.y - s.x * s.dy) / (s.n * L); }

// One contact on the cone of radius L1' (umbral = false) or L2' (umbral = true) with
// sign s: each step corrects the time by s L sqrt(1 - S^2)/n - (u a + v b)/n^2 hours.
// jd enters as the starting value and leaves as the last iterate; altitudeDeg is the
// Sun's altitude at the last evaluated step. True when |S| <= 1 at every step and the
// loop ended below the step limit.
bool IterateContact(const TBesselEvaluator& ev, Real sign, bool umbral, Real& jd,
                    Real& altitudeDeg) {
  const auto at = [&ev](Real t) { return ev.At(t); };
  const auto radius = [umbral](const TInstant& s, Real) { return umbral ? s.L2p : s.L1p; };
  TInstant last;
  const TNewtonOutcome outcome = SolveContact(at, radius, sign, kBesselIteration, jd, last);
  altitudeDeg = last.SunAltitudeDeg;
  return outcome == nwConverged;
}

}  // namespace

bool TBesselianElements::LocalCircumstances(TLocalCircumstances& lc) const {
  const TObserverTerms obs = ObserverTerms(lc.Latitude, lc.Longitude);
  const TBesselEvaluator ev{*this, obs, FMe[1], Fde[1]};

  lc.JD0 = lc.SA0 = lc.JD1 = lc.SA1 = lc.SA2 = lc.JD3 = lc.SA3 = lc.JD4 = lc.SA4 = 0;
  lc.Magnitude = 0;
  lc.EclipseType = 'N';
  lc.JD2 = FJDE;

  // Maximum: the instant of least distance of the observer from the shadow axis.
  TInstant s;
  const auto at = [&ev](Real t) { return ev.At(t); };
  if (SolveLeastDistance(at, kBesselIteration, lc.JD2, s) != nwConverged) return false;

  const Real m = std::sqrt(s.x * s.x + s.y * s.y);
  lc.Magnitude = (s.L1p - m) / (s.L1p + s.L2p);
  const Real S = ContactS(s, s.L1p);
  if (std::fabs(S) > 1.0 || lc.Magnitude < 0) return false;

  lc.SA2 = s.SunAltitudeDeg;
  lc.EclipseType = 'P';
  // Half-durations (hours) of the partial and of the central phase, as starting values.
  const Real d1 = std::fabs(S) < 1.0 ? s.L1p * std::sqrt(1.0 - S * S) / s.n : 0.0;
  Real d2 = 0;
  const bool central = m < std::fabs(s.L2p);
  if (central) {
    const Real S2 = ContactS(s, s.L2p);
    // Signed: negative when the umbral cone's vertex lies above the observer (total).
    d2 = std::fabs(S2) < 1.0 ? s.L2p * std::sqrt(1.0 - S2 * S2) / s.n : 0.0;
    lc.EclipseType = s.L2p >= 0 ? 'A' : 'T';
  }

  lc.JD0 = lc.JD2 - d1 / 24.0;
  lc.JD4 = lc.JD2 + d1 / 24.0;
  bool ok = IterateContact(ev, -1.0, false, lc.JD0, lc.SA0);
  if (ok) ok = IterateContact(ev, +1.0, false, lc.JD4, lc.SA4);

  if (central) {
    lc.JD1 = lc.JD2 - d2 / 24.0;
    lc.JD3 = lc.JD2 + d2 / 24.0;
    if (ok) ok = IterateContact(ev, +1.0, true, lc.JD1, lc.SA1);
    if (ok) ok = IterateContact(ev, -1.0, true, lc.JD3, lc.SA3);
    // With L2' < 0 the signs and starting values may leave the pair in either order.
    if (lc.JD1 > lc.JD3) {
      std::swap(lc.JD1, lc.JD3);
      std::swap(lc.SA1, lc.SA3);
    }
  }

  // TD to UT with the Delta T of the instant of greatest eclipse.
  lc.JD0 -= FDeltaT;
  lc.JD1 -= FDeltaT;
  lc.JD2 -= FDeltaT;
  lc.JD3 -= FDeltaT;
  lc.JD4 -= FDeltaT;
  return ok;
}

}  // namespace qv
