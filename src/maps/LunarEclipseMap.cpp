#include "maps/LunarEclipseMap.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/EphemerisContext.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/TopocentricPlace.h"
#include "time/DatesAndTimes.h"
#include "time/DeltaTModel.h"
#include "time/EarthFigure.h"
#include "time/SiderealTime.h"

namespace qv {
namespace {

constexpr Real kAstronomicalUnitKm = 149597870.7;

// The Moon seen from the Earth's centre at one instant.
struct TMoonAt {
  Real JDUT = 0;
  Real RA = 0, Dec = 0, DistAU = 0;  // radians, AU
  Real SubLat = 0, SubLonEast = 0;   // where it stands in the zenith, degrees
  Real GreenwichHourAngle = 0;       // radians
};

TMoonAt MoonAt(const TLunarEclipse& le, const TEphemerisContext& ctx, Real jdTD) {
  TMoonAt m;
  const Real t = (jdTD - le.GetJD()) * 24.0;
  m.JDUT = static_cast<Real>(ctx.DeltaT().ConvertTDToUT(jdTD));
  m.RA = DegToRad(le.RA(t));
  m.Dec = DegToRad(le.DEC(t));
  m.DistAU = le.R(t);
  // The local table's sidereal time: the mean one, GMST(UT) (ObserverFrame.h).
  m.GreenwichHourAngle = GMST(m.JDUT) * kPi / 12.0 - m.RA;
  m.SubLat = RadToDeg(m.Dec);
  m.SubLonEast = ReduceLongitude(-RadToDeg(m.GreenwichHourAngle));
  return m;
}

Real TopocentricAltitudeDeg(const TEphemerisContext& ctx, const TMoonAt& m, Real latDeg, Real lonEastDeg) {
  const TObserverFrame frame =
      SetupDefaultObserverFrame(ctx, DegToRad(latDeg), DegToRad(-lonEastDeg), m.JDUT);
  return RadToDeg(MoonTopocentricHorizontal(ctx, frame, m.RA, m.Dec, m.DistAU).Altitude);
}

// The point at angular distance sDeg from (lat, lon) in bearing betaDeg (from north).
void Destination(Real latDeg, Real lonDeg, Real betaDeg, Real sDeg, Real& lat, Real& lon) {
  const Real p1 = DegToRad(latDeg), b = DegToRad(betaDeg), s = DegToRad(sDeg);
  const Real sinLat = std::sin(p1) * std::cos(s) + std::cos(p1) * std::sin(s) * std::cos(b);
  lat = RadToDeg(std::asin(std::clamp<Real>(sinLat, -1, 1)));
  lon = lonDeg + RadToDeg(std::atan2(std::sin(b) * std::sin(s) * std::cos(p1),
                                     std::cos(s) - std::sin(p1) * sinLat));
}

// The closed curve of the Moon on the horizon at one instant.
TMapPolyline HorizonCurve(const TEphemerisContext& ctx, const TMoonAt& m, Real stepDeg) {
  const Real parallaxDeg = RadToDeg(std::asin(kEarthEquatorialRadiusKm / kAstronomicalUnitKm / m.DistAU));
  TMapPolyline curve;
  const int steps = std::max(8, static_cast<int>(std::lround(360.0 / stepDeg)));
  for (int i = 0; i <= steps; ++i) {
    const Real beta = 360.0 * (i % steps) / steps;
    // The altitude falls by about a degree per degree of distance from the sub-lunar
    // point: two corrections from the spherical value settle it to a few arcseconds.
    Real s = 90.0 - parallaxDeg, lat = 0, lon = 0;
    for (int k = 0; k < 3; ++k) {
      Destination(m.SubLat, m.SubLonEast, beta, s, lat, lon);
      s += TopocentricAltitudeDeg(ctx, m, lat, lon);
    }
    Destination(m.SubLat, m.SubLonEast, beta, s, lat, lon);
    curve.push_back({lat, ReduceLongitude(lon), m.JDUT});
  }
  return curve;
}

}  // namespace

const char* LunarTypeWord(const std::string& typeCode) {
  switch (typeCode.empty() ? 'N' : typeCode[0]) {
    case 'T': return "total";
    case 'P': return "partial";
    default: return "penumbral";
  }
}

std::vector<TLunarContact> LunarContacts(const TLunarEclipse& le) {
  std::vector<TLunarContact> contacts;
  const double jd = le.GetJD();
  const auto add = [&](const char* name, double sign, double hours) {
    if (hours > 0) contacts.push_back({name, jd + sign * hours * 0.5 / 24.0});
  };
  add("P1", -1, le.GetDurationPenumbra());
  add("U1", -1, le.GetDurationPartial());
  add("U2", -1, le.GetDurationTotal());
  add("U3", +1, le.GetDurationTotal());
  add("U4", +1, le.GetDurationPartial());
  add("P4", +1, le.GetDurationPenumbra());
  return contacts;
}

TEclipseMap LunarEclipseMap(const TLunarEclipse& le, const TEphemerisContext& ctx, double horizonStepDeg,
                            double gridStepDeg) {
  TEclipseMap map;
  map.Lunar = true;
  map.CatNo = le.GetCatNo();
  map.EclipseType = le.GetEclipseType();
  std::string word = LunarTypeWord(map.EclipseType);
  word[0] = static_cast<char>(word[0] - 'a' + 'A');
  TDate date;
  date.SetJD(le.GetJD());
  const std::string dt = date.GetAsString();
  map.Title = word + " lunar eclipse " + dt.substr(0, dt.find(' '));

  std::vector<TMoonAt> moons;
  for (const TLunarContact& c : LunarContacts(le)) {
    const TMoonAt m = MoonAt(le, ctx, c.JDTD);
    moons.push_back(m);
    TMapCurve curve;
    curve.Kind = mckMoonHorizon;
    curve.Name = std::string(MapCurveName(mckMoonHorizon)) + " at " + c.Name;
    curve.Parts = SplitAtDateLine(HorizonCurve(ctx, m, horizonStepDeg));
    map.Curves.push_back(std::move(curve));
  }
  const TMoonAt greatest = MoonAt(le, ctx, le.GetJD());
  map.Greatest = TMapMarker{"Moon in the zenith at greatest eclipse",
                            {greatest.SubLat, greatest.SubLonEast, greatest.JDUT}};
  if (moons.empty()) {
    map.Notes.push_back("no contacts catalogued: only the Moon's place at greatest eclipse");
    return map;
  }

  // Where the Moon is up, contact by contact, on the grid: the geocentric altitude above
  // the horizontal parallax is the topocentric altitude above zero, to a few hundredths
  // of a degree, which is well inside one grid cell.
  map.ContactCount = static_cast<int>(moons.size());
  map.GridStepDeg = gridStepDeg;
  const int rows = static_cast<int>(std::lround(180.0 / gridStepDeg));
  const int cols = static_cast<int>(std::lround(360.0 / gridStepDeg));
  map.MoonUpCounts.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0);
  for (const TMoonAt& m : moons) {
    const Real sinDec = std::sin(m.Dec), cosDec = std::cos(m.Dec);
    const Real sinParallax = kEarthEquatorialRadiusKm / kAstronomicalUnitKm / m.DistAU;
    for (int r = 0; r < rows; ++r) {
      const Real lat = DegToRad(-90.0 + (r + 0.5) * gridStepDeg);
      const Real a = std::sin(lat) * sinDec, b = std::cos(lat) * cosDec;
      for (int c = 0; c < cols; ++c) {
        const Real lonEast = DegToRad(-180.0 + (c + 0.5) * gridStepDeg);
        if (a + b * std::cos(m.GreenwichHourAngle + lonEast) > sinParallax)
          ++map.MoonUpCounts[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)];
      }
    }
  }
  return map;
}

}  // namespace qv
