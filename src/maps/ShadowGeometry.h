#pragma once
// Where the shadow of a solar eclipse meets the Earth, from its Besselian elements: the
// shadow axis on the surface, the points of the path limits, the points where the
// penumbra's edge crosses the sunrise/sunset line, and greatest eclipse. The Earth is
// the ellipsoid of the program (time/EarthFigure.h), handled on the fundamental plane
// through the scaled coordinates of the Explanatory Supplement (1961, ch. 9):
// rho1 = sqrt(1 - e^2 cos^2 d), eta1 = eta / rho1, and a unit sphere behind them.
#include <optional>
#include <vector>

#include "eclipses/BesselSE.h"
#include "time/Numeric.h"

namespace qv {

// The elements evaluated at one instant, with the rates the geometry needs.
struct TShadowAt {
  Real JD = 0;                  // TD
  Real X = 0, Y = 0;            // shadow axis, Earth radii
  Real XRate = 0, YRate = 0;    // per hour
  Real SinD = 0, CosD = 1;      // declination of the axis
  Real MuDeg = 0;               // ephemeris hour angle of the axis, degrees
  Real MuRate = 0, DRate = 0;   // radians per hour
  Real L1 = 0, L2 = 0;          // cone radii on the fundamental plane
  Real Rho1 = 1;
};

TShadowAt ShadowAt(const TBesselianElements& e, Real jdTD);

// A point of the Earth's surface seen at one instant.
struct TSurfacePoint {
  Real LatDeg = 0;      // geodetic
  Real LonWestDeg = 0;  // geographic, west positive, unreduced (Delta T of the elements)
  Real HDeg = 0;        // the Sun's local hour angle (negative before noon)
  Real Xi = 0, Eta = 0, Zeta = 0;  // fundamental-plane coordinates
  Real A = 0, B = 0, N = 1;        // shadow's motion relative to the point, radii/hour
  Real L1 = 0, L2 = 0;             // cone radii in the point's plane (L - zeta tan f)
};

// The surface point at scaled coordinates (xi, eta1) on the sunward half (zeta1 >= 0);
// nothing when (xi, eta1) lies outside the unit circle.
std::optional<TSurfacePoint> SurfaceAt(const TBesselianElements& e, const TShadowAt& s, Real xi,
                                       Real eta1, Real minZeta1 = 0);

// The same for any point (xi, eta1, zeta1) of the unit sphere, also on the far half
// (zeta1 < 0), where the formulas continue smoothly past the limb.
TSurfacePoint SurfaceOnSphere(const TBesselianElements& e, const TShadowAt& s, Real xi, Real eta1, Real zeta1);

// Where the shadow axis meets the surface; nothing when it misses the Earth.
std::optional<TSurfacePoint> CentralPoint(const TBesselianElements& e, const TShadowAt& s);

// A point of the northern (north = true) or southern limit of the umbral (umbral =
// true) or penumbral path at this instant: a place whose greatest phase, reached now,
// just touches the cone's edge (its least distance from the axis equals the cone's
// radius there, on the left of the shadow's motion for the north). Nothing when that
// place is not on the sunlit Earth.
std::optional<TSurfacePoint> LimitPoint(const TBesselianElements& e, const TShadowAt& s, bool north,
                                        bool umbral);

// A limit whose instant turns back (a fold: seen instant by instant, two places of the
// limit meet and vanish) goes on as a curve beyond the last instant at which LimitPoint
// finds it. From its point at jd (reached from jdInside), the places further along the
// curve, each with its own instant, up to and including the place where the curve
// meets the edge of the sunlit hemisphere; empty when the point at jd is on that edge
// already or the curve cannot be followed.
struct TLimitPlace {
  Real JD = 0;  // TD
  TSurfacePoint P;
};
std::vector<TLimitPlace> FollowLimitToLimb(const TBesselianElements& e, bool north, bool umbral, Real jd,
                                           Real jdInside);

// The two places where the penumbra's edge crosses the edge of the sunlit hemisphere
// (zeta = 0) at this instant: branch +1 and -1, counterclockwise and clockwise of the
// direction from the Earth's centre to the axis. Nothing when the edge does not cross it.
std::optional<TSurfacePoint> OutlinePoint(const TBesselianElements& e, const TShadowAt& s,
                                          int branch);

// The place on the edge of the sunlit hemisphere nearest to the shadow axis (greatest
// eclipse of an eclipse whose axis misses the Earth).
std::optional<TSurfacePoint> LimbPointNearestAxis(const TBesselianElements& e, const TShadowAt& s);

// Distance of the penumbra's edge inside the Earth's outline (positive while the
// penumbra touches the Earth), Earth radii, measured along the scaled radius.
Real PenumbraOverlap(const TShadowAt& s);

// Greatest eclipse: the instant (TD) at which the axis passes closest to the Earth's
// centre, by Newton's method from the catalogued instant.
Real GreatestEclipseJD(const TBesselianElements& e);

// Path width (km) square to the path at a point of the central line, as the canons give
// it, and the duration (s) of the central phase there.
Real PathWidthKm(const TSurfacePoint& p);
Real CentralDurationSeconds(const TSurfacePoint& p);

}  // namespace qv
