#include "maps/EclipseMap.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
// Traced curves move a degree or two between points except near a pole, where one step
// can turn the longitude by half a circle.
constexpr double kPoleTurnDeg = 90.0;
}  // namespace

const char* MapCurveName(TMapCurveKind kind) {
  switch (kind) {
    case mckCentralLine: return "central line";
    case mckNorthernLimit: return "northern limit";
    case mckSouthernLimit: return "southern limit";
    case mckPenumbralNorthernLimit: return "penumbral northern limit";
    case mckPenumbralSouthernLimit: return "penumbral southern limit";
    case mckBeginsAtSunrise: return "eclipse begins at sunrise";
    case mckEndsAtSunrise: return "eclipse ends at sunrise";
    case mckBeginsAtSunset: return "eclipse begins at sunset";
    case mckEndsAtSunset: return "eclipse ends at sunset";
    case mckMoonHorizon: return "Moon on the horizon";
  }
  return "";
}

double ReduceLongitude(double lonDeg) {
  double r = std::fmod(lonDeg, 360.0);
  if (r <= -180.0) r += 360.0;
  else if (r > 180.0) r -= 360.0;
  return r;
}

std::vector<TMapPolyline> SplitAtDateLine(const TMapPolyline& traced) {
  std::vector<TMapPolyline> pieces;
  TMapPolyline current;
  const auto flush = [&] {
    if (current.size() >= 2) pieces.push_back(current);
    current.clear();
  };
  for (std::size_t i = 0; i < traced.size(); ++i) {
    TMapPoint p = traced[i];
    p.Lon = ReduceLongitude(p.Lon);
    if (!current.empty()) {
      const TMapPoint& q = current.back();
      const double step = p.Lon - q.Lon;
      if (std::fabs(step) > 180.0) {
        // The short way round crosses the meridian: east edge (+180) when the curve runs
        // east from q, else the west edge.
        const double edge = step < 0 ? 180.0 : -180.0;
        const double unwrapped = p.Lon + (step < 0 ? 360.0 : -360.0);
        const double f = (edge - q.Lon) / (unwrapped - q.Lon);
        TMapPoint cut;
        cut.Lat = q.Lat + f * (p.Lat - q.Lat);
        cut.JDUT = q.JDUT + f * (p.JDUT - q.JDUT);
        cut.Lon = edge;
        current.push_back(cut);
        flush();
        cut.Lon = -edge;
        current.push_back(cut);
      } else if (std::fabs(step) >= kPoleTurnDeg) {
        // A step that turns the longitude this far passes over (or next to) a pole: the
        // curve goes up to the pole on one meridian and comes down on the other.
        const double pole = q.Lat + p.Lat >= 0 ? 90.0 : -90.0;
        TMapPoint top{pole, q.Lon, (q.JDUT + p.JDUT) / 2};
        current.push_back(top);
        flush();
        top.Lon = p.Lon;
        current.push_back(top);
      }
    }
    current.push_back(p);
  }
  flush();
  return pieces;
}

std::vector<TMapPoint> TimeTicks(const TMapCurve& curve, double stepMinutes) {
  std::vector<TMapPoint> ticks;
  const double step = stepMinutes / 1440.0;
  for (const TMapPolyline& part : curve.Parts) {
    for (std::size_t i = 1; i < part.size(); ++i) {
      const TMapPoint& a = part[i - 1];
      const TMapPoint& b = part[i];
      if (a.JDUT == b.JDUT) continue;
      // Whole multiples of the step counted from 0h UT of a Julian day (JD ends in .5).
      const double lo = std::min(a.JDUT, b.JDUT) - 0.5, hi = std::max(a.JDUT, b.JDUT) - 0.5;
      for (double k = std::ceil(lo / step); k * step <= hi; k += 1) {
        const double jd = k * step + 0.5;
        // A tick on a shared end point belongs to the step that starts there.
        if (i + 1 < part.size() && jd == b.JDUT) continue;
        const double f = (jd - a.JDUT) / (b.JDUT - a.JDUT);
        TMapPoint t;
        t.JDUT = jd;
        t.Lat = a.Lat + f * (b.Lat - a.Lat);
        t.Lon = a.Lon + f * (b.Lon - a.Lon);
        ticks.push_back(t);
      }
    }
  }
  return ticks;
}

}  // namespace qv
