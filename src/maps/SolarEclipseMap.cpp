#include "maps/SolarEclipseMap.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "maps/ShadowGeometry.h"

namespace qv {
namespace {

constexpr Real kMinute = 1.0 / 1440.0;
// The penumbra touches the Earth for at most about 6.5 hours; the search for its first
// and last touch goes no further from greatest eclipse than this (days).
constexpr Real kSearchSpan = 5.0 / 24.0;
constexpr int kBisections = 30;  // 2^-30 of a minute step: far below a metre

struct TTracedPoint {
  Real JD = 0;  // TD
  TSurfacePoint P;
};
using TRun = std::vector<TTracedPoint>;
using TPointAt = std::function<std::optional<TSurfacePoint>(const TShadowAt&)>;

// Instant between `inside` (the condition holds) and `outside` where it stops holding.
Real Boundary(Real inside, Real outside, const std::function<bool(Real)>& holds) {
  for (int i = 0; i < kBisections; ++i) {
    const Real mid = (inside + outside) / 2;
    (holds(mid) ? inside : outside) = mid;
  }
  return inside;
}

// Near its ends a curve can run fast along the edge of the sunlit hemisphere: between
// the last sample and the end it gets points closing in on the end, at half, a quarter,
// ... of the way that remains.
constexpr int kEndPoints = 6;

// The instant 2^-k of the way from `end` back to `sample`.
Real Towards(Real end, Real sample, int k) { return end + (sample - end) * std::ldexp(1.0, -k); }

// The unbroken runs of a curve over the sample instants, each run closed at both ends
// by the instant where the curve begins or ends between two samples.
std::vector<TRun> Trace(const TBesselianElements& e, const std::vector<TShadowAt>& samples,
                        const TPointAt& pointAt) {
  std::vector<TRun> runs;
  TRun run;
  std::optional<TSurfacePoint> previous;
  const auto exists = [&](Real jd) { return pointAt(ShadowAt(e, jd)).has_value(); };
  const auto pointAtJD = [&](Real jd) { return TTracedPoint{jd, *pointAt(ShadowAt(e, jd))}; };
  const auto addIfAny = [&](Real jd) {
    if (const auto p = pointAt(ShadowAt(e, jd))) run.push_back({jd, *p});
  };
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::optional<TSurfacePoint> p = pointAt(samples[i]);
    if (p && !previous && i > 0) {
      const Real begin = Boundary(samples[i].JD, samples[i - 1].JD, exists);
      run.push_back(pointAtJD(begin));
      for (int k = kEndPoints; k >= 1; --k) addIfAny(Towards(begin, samples[i].JD, k));
    }
    if (p) run.push_back({samples[i].JD, *p});
    if (!p && previous) {
      const Real end = Boundary(samples[i - 1].JD, samples[i].JD, exists);
      for (int k = 1; k <= kEndPoints; ++k) addIfAny(Towards(end, samples[i - 1].JD, k));
      run.push_back(pointAtJD(end));
      runs.push_back(std::move(run));
      run.clear();
    }
    previous = p;
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

TMapPoint ToMapPoint(const TTracedPoint& t, Real deltaT) {
  TMapPoint m;
  m.Lat = t.P.LatDeg;
  m.Lon = ReduceLongitude(-t.P.LonWestDeg);
  m.JDUT = t.JD - deltaT;
  return m;
}

void AddRun(TMapCurve& curve, const TRun& run, Real deltaT) {
  TMapPolyline line;
  line.reserve(run.size());
  for (const TTracedPoint& t : run) line.push_back(ToMapPoint(t, deltaT));
  for (TMapPolyline& part : SplitAtDateLine(line)) curve.Parts.push_back(std::move(part));
}

// A run of a limit that ends short of the sunrise/sunset line ends at a fold of the
// curve: it goes on from there, its instants turning back, until it meets that line.
void CompleteLimit(const TBesselianElements& e, TMapCurveKind kind, TRun& run) {
  if (run.size() < 2) return;
  const bool north = kind == mckNorthernLimit || kind == mckPenumbralNorthernLimit;
  const bool umbral = kind == mckNorthernLimit || kind == mckSouthernLimit;
  for (const TLimitPlace& p : FollowLimitToLimb(e, north, umbral, run.back().JD, run[run.size() - 2].JD))
    run.push_back({p.JD, p.P});
  const std::vector<TLimitPlace> before = FollowLimitToLimb(e, north, umbral, run.front().JD, run[1].JD);
  TRun head;
  head.reserve(before.size() + run.size());
  for (auto it = before.rbegin(); it != before.rend(); ++it) head.push_back({it->JD, it->P});
  head.insert(head.end(), run.begin(), run.end());
  run = std::move(head);
}

// Two runs of a limit separated by a fold both become the whole curve once completed:
// of runs with the same two ends (within a metre or so) the one with more points stays.
void DropRepeatedRuns(std::vector<TRun>& runs) {
  const auto same = [](const TSurfacePoint& a, const TSurfacePoint& b) {
    return std::fabs(a.Xi - b.Xi) + std::fabs(a.Eta - b.Eta) + std::fabs(a.Zeta - b.Zeta) < 1e-6;
  };
  const auto sameEnds = [&](const TRun& a, const TRun& b) {
    return (same(a.front().P, b.front().P) && same(a.back().P, b.back().P)) ||
           (same(a.front().P, b.back().P) && same(a.back().P, b.front().P));
  };
  std::vector<TRun> kept;
  for (TRun& run : runs) {
    if (run.empty()) continue;
    const auto twin = std::find_if(kept.begin(), kept.end(), [&](const TRun& k) { return sameEnds(k, run); });
    if (twin == kept.end()) kept.push_back(std::move(run));
    else if (run.size() > twin->size()) *twin = std::move(run);
  }
  runs = std::move(kept);
}

TMapCurve Curve(TMapCurveKind kind) {
  TMapCurve c;
  c.Kind = kind;
  c.Name = MapCurveName(kind);
  return c;
}

// Which of the four outline curves a point of the penumbra's edge on the sunrise/sunset
// line belongs to: the eclipse begins there when the axis is moving towards the place.
TMapCurveKind OutlineKind(const TShadowAt& s, const TSurfacePoint& p) {
  const bool begins = (p.Xi - s.X) * p.A + (p.Eta - s.Y) * p.B > 0;
  const bool sunrise = p.HDeg < 0;
  if (sunrise) return begins ? mckBeginsAtSunrise : mckEndsAtSunrise;
  return begins ? mckBeginsAtSunset : mckEndsAtSunset;
}

}  // namespace

const char* SolarTypeWord(const std::string& typeCode) {
  switch (typeCode.empty() ? 'P' : typeCode[0]) {
    case 'T': return "total";
    case 'A': return "annular";
    case 'H': return "hybrid";
    default: return "partial";
  }
}

TEclipseMap SolarEclipseMap(const TBesselianElements& e, int intervals) {
  TEclipseMap map;
  map.CatNo = e.GetCatNo();
  map.EclipseType = e.GetEclipseType();
  std::string word = SolarTypeWord(map.EclipseType);
  word[0] = static_cast<char>(word[0] - 'a' + 'A');
  map.Title = word + " solar eclipse " + e.GetDT().substr(0, e.GetDT().find(' '));
  const Real deltaT = e.GetDeltaT();

  const Real greatest = GreatestEclipseJD(e);
  const auto touches = [&](Real jd) { return PenumbraOverlap(ShadowAt(e, jd)) > 0; };
  if (!touches(greatest)) {
    map.Notes.push_back("the penumbra misses the Earth: no eclipse to draw");
    return map;
  }
  // First and last touch of the penumbra, from 5-minute steps and bisection.
  Real first = greatest, last = greatest;
  while (first > greatest - kSearchSpan && touches(first - 5 * kMinute)) first -= 5 * kMinute;
  while (last < greatest + kSearchSpan && touches(last + 5 * kMinute)) last += 5 * kMinute;
  first = Boundary(first, first - 5 * kMinute, touches);
  last = Boundary(last, last + 5 * kMinute, touches);

  std::vector<TShadowAt> samples;
  samples.reserve(static_cast<std::size_t>(intervals) + 1);
  for (int i = 0; i <= intervals; ++i) samples.push_back(ShadowAt(e, first + (last - first) * i / intervals));

  const auto limit = [&e](bool north, bool umbral) -> TPointAt {
    return [&e, north, umbral](const TShadowAt& s) { return LimitPoint(e, s, north, umbral); };
  };
  const struct {
    TMapCurveKind Kind;
    TPointAt At;
  } lines[] = {
      {mckCentralLine, [&e](const TShadowAt& s) { return CentralPoint(e, s); }},
      {mckNorthernLimit, limit(true, true)},
      {mckSouthernLimit, limit(false, true)},
      {mckPenumbralNorthernLimit, limit(true, false)},
      {mckPenumbralSouthernLimit, limit(false, false)},
  };
  for (const auto& l : lines) {
    TMapCurve curve = Curve(l.Kind);
    std::vector<TRun> runs = Trace(e, samples, l.At);
    if (l.Kind != mckCentralLine) {
      for (TRun& run : runs) CompleteLimit(e, l.Kind, run);
      DropRepeatedRuns(runs);
    }
    for (const TRun& run : runs) AddRun(curve, run, deltaT);
    if (!curve.Parts.empty()) map.Curves.push_back(std::move(curve));
  }

  // The penumbra's edge on the sunrise/sunset line: two branches, each cut where it
  // passes from one of the four curves to another (the piece after the cut starts at
  // the last point of the piece before, so the outline stays closed).
  TMapCurve outline[4] = {Curve(mckBeginsAtSunrise), Curve(mckEndsAtSunrise),
                          Curve(mckBeginsAtSunset), Curve(mckEndsAtSunset)};
  for (int branch : {+1, -1}) {
    const TPointAt at = [&e, branch](const TShadowAt& s) { return OutlinePoint(e, s, branch); };
    for (const TRun& run : Trace(e, samples, at)) {
      TRun piece;
      TMapCurveKind kind = mckBeginsAtSunrise;
      for (const TTracedPoint& t : run) {
        const TMapCurveKind k = OutlineKind(ShadowAt(e, t.JD), t.P);
        if (!piece.empty() && k != kind) {
          AddRun(outline[kind - mckBeginsAtSunrise], piece, deltaT);
          piece = TRun{piece.back()};
        }
        kind = k;
        piece.push_back(t);
      }
      if (piece.size() >= 2) AddRun(outline[kind - mckBeginsAtSunrise], piece, deltaT);
    }
  }
  for (TMapCurve& c : outline)
    if (!c.Parts.empty()) map.Curves.push_back(std::move(c));

  // Greatest eclipse: on the axis, or on the Earth's limb nearest to it.
  const TShadowAt s = ShadowAt(e, greatest);
  std::optional<TSurfacePoint> p = CentralPoint(e, s);
  if (p) {
    map.CentralSeconds = CentralDurationSeconds(*p);
    // A width only when both limits of the path reach the Earth there.
    if (LimitPoint(e, s, true, true) && LimitPoint(e, s, false, true)) map.PathWidthKm = PathWidthKm(*p);
  } else {
    p = LimbPointNearestAxis(e, s);
    const bool umbraTouches = PenumbraOverlap(s) - s.L1 + std::fabs(s.L2) > 0;
    map.Notes.push_back(umbraTouches
                            ? "non-central eclipse: the shadow's axis misses the Earth, no central line"
                            : "partial eclipse: no central line, only the penumbral region");
  }
  if (p) map.Greatest = TMapMarker{"greatest eclipse", ToMapPoint({greatest, *p}, deltaT)};
  return map;
}

}  // namespace qv
