#include "catalogue/LunarApsideSearch.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include <stdexcept>
#include <string>

#include "catalogue/ApsideRecord.h"
#include "catalogue/NearEstimateSearch.h"
#include "ephemeris/EventSearch.h"
#include "catalogue/StoredUnits.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/Moon.h"
#include "ephemeris/MoonTheory.h"

namespace qv {

namespace {

constexpr Real kLunarApsideTolerance = 1e-7;  // days
constexpr Real kAnomalisticMonth = 27.55454989;
constexpr Real kDraconicMonth = 27.212220817;

TSpherical GeocentricMoon(TEphemerisContext& ctx, Real jd, bool j2000) {
  TPositionOptions options;
  options.FJ2000 = j2000;
  options.FNutation = false;  // mean equinox
  options.FEcliptic = true;
  TRectangular rect;
  TSpherical sph;
  MoonPosition(ctx, jd, options, rect, sph);
  return sph;
}

}  // namespace

Real MeanLunarApside(Real k) {
  const Real T = k / 1325.55;
  return 2451534.6698 + kAnomalisticMonth * k +
         T * T * (-0.0006691 + T * (-0.000001098 + T * 0.0000000052));
}

Real MeanLunarNode(Real k) {
  const Real T = k / 1342.23;
  return 2451565.1619 + kDraconicMonth * k +
         T * T * (0.0002762 + T * (0.000000021 - T * 0.000000000088));
}

Real FindLunarApside(TEphemerisContext& ctx, long k, bool apogee) {
  const Real mean = MeanLunarApside(static_cast<Real>(k) + (apogee ? 0.5 : 0.0));
  // The perigee strays up to about 2 days from the mean one, the apogee about 0.6 day
  // (Meeus, ch. 50); the apogee's scan is finer to resolve its double maxima.
  const Real half = apogee ? 2.0 : 3.0;
  const Real step = apogee ? 0.5 : 1.0;
  TimeFunction distance = [&](Real jd) { return GeocentricMoon(ctx, jd, false).Dist; };
  // The scan only brackets: the theory's larger terms (within a few kilometres of the full
  // distance, which changes by hundreds of kilometres between samples) cost a third of it.
  TimeFunction scanDistance = [&](Real jd) { return LunarMainTerms(ctx, jd).Dist; };
  bool found = false;
  Real best = 0, bestValue = 0;
  ScanExtremaNear(scanDistance, distance, mean - half, mean + half, step, kLunarApsideTolerance, 1e-3,
                  apogee ? TExtremumKinds::MaximaOnly : TExtremumKinds::MinimaOnly,
                  [&](Real jd, bool) {
                    const Real value = distance(jd);
                    if (!found || (apogee ? value > bestValue : value < bestValue)) {
                      found = true;
                      best = jd;
                      bestValue = value;
                    }
                  });
  if (!found)
    throw std::runtime_error(std::string(apogee ? "Apogee" : "Perigee") + " of cycle " +
                             std::to_string(k) + " not found.");
  return best;
}

Real MeeusLunarNode(Real k) {
  const Real T = k / 1342.23;
  const Real T2 = T * T, T3 = T2 * T, T4 = T3 * T;
  const Real D = 183.6380 + 331.73735682 * k + 0.0014852 * T2 + 0.00000209 * T3 -
                 0.000000010 * T4;
  const Real M = 17.4006 + 26.82037250 * k + 0.0001186 * T2 + 0.00000006 * T3;
  const Real Mp = 38.3776 + 355.52747313 * k + 0.0123499 * T2 + 0.000014627 * T3 -
                  0.000000069 * T4;
  const Real Om = 123.9767 - 1.44098956 * k + 0.0020608 * T2 + 0.00000214 * T3 -
                  0.000000016 * T4;
  const Real V = 299.75 + 132.85 * T - 0.009173 * T2;
  const Real P = Om + 272.75 - 2.3 * T;
  const Real E = 1 - 0.002516 * T - 0.0000074 * T2;
  return MeanLunarNode(k) - 0.4721 * SinDeg(Mp) - 0.1649 * SinDeg(2 * D) -
         0.0868 * SinDeg(2 * D - Mp) + 0.0084 * SinDeg(2 * D + Mp) -
         0.0083 * E * SinDeg(2 * D - M) - 0.0039 * E * SinDeg(2 * D - M - Mp) +
         0.0034 * SinDeg(2 * Mp) - 0.0031 * SinDeg(2 * D - 2 * Mp) +
         0.0030 * E * SinDeg(2 * D + M) + 0.0028 * E * SinDeg(M - Mp) +
         0.0026 * E * SinDeg(M) + 0.0025 * SinDeg(4 * D) + 0.0024 * SinDeg(D) +
         0.0022 * E * SinDeg(M + Mp) + 0.0017 * SinDeg(Om) + 0.0014 * SinDeg(4 * D - Mp) +
         0.0005 * E * SinDeg(2 * D + M - Mp) + 0.0004 * E * SinDeg(2 * D - M + Mp) -
         0.0003 * E * SinDeg(2 * D - 2 * M) + 0.0003 * E * SinDeg(4 * D - M) +
         0.0003 * SinDeg(V) + 0.0003 * SinDeg(P);
}

namespace {

// An upper bound of |f''| / (2 |f'|) of the Moon's latitude at a node, per day: there the
// main term's curvature vanishes and the perturbations bend the latitude by at most about
// 240"/day^2 while it changes by 3700"/day or more (0.032); six times that for safety.
constexpr Real kNodeCurvature = 0.2;

// The node searched from `estimate`.
Real SearchLunarNode(TEphemerisContext& ctx, long k, bool descending, Real estimate) {
  TimeFunction latitude = [&](Real jd) { return GeocentricMoon(ctx, jd, false).Lat; };
  // The latitude changes by about 5.1 deg * 2 pi / draconic month per day at a node.
  constexpr Real kNodeRate = 0.0898 * kTwoPi / kDraconicMonth;
  auto root = FindRootNear(latitude, estimate, descending ? -kNodeRate : kNodeRate, 2.0,
                           kLunarApsideTolerance, kNodeCurvature);
  if (!root)
    throw std::runtime_error("Lunar node of cycle " + std::to_string(k) + " not found.");
  return *root;
}

}  // namespace

Real FindLunarNode(TEphemerisContext& ctx, long k, bool descending) {
  // Meeus's true passage is within minutes of ours: two or three values of the latitude
  // for the secant where the mean passage (up to 0.6 day off) takes five.
  return SearchLunarNode(ctx, k, descending,
                         MeeusLunarNode(static_cast<Real>(k) + (descending ? 0.5 : 0.0)));
}

std::vector<TCatalogueRecord> LunarApsideRecords(TEphemerisContext& ctx, Real jdFrom,
                                                 Real jdTo) {
  std::vector<TApsideEvent> events;
  // Cycles covering the range with one to spare at each end (the period of the last one).
  const long a0 = static_cast<long>(std::floor((jdFrom - 2451534.6698) / kAnomalisticMonth)) - 1;
  const long a1 = static_cast<long>(std::ceil((jdTo - 2451534.6698) / kAnomalisticMonth)) + 1;
  for (long k = a0; k <= a1; ++k) {
    events.push_back({'P', FindLunarApside(ctx, k, false)});
    events.push_back({'A', FindLunarApside(ctx, k, true)});
  }
  const long n0 = static_cast<long>(std::floor((jdFrom - 2451565.1619) / kDraconicMonth)) - 1;
  const long n1 = static_cast<long>(std::ceil((jdTo - 2451565.1619) / kDraconicMonth)) + 1;
  // Meeus's passages drift from ours by minutes over the millennia but by a fraction of a
  // minute from one cycle to the next: each search starts from Meeus's passage moved by the
  // difference found a cycle before, so two values of the latitude find most nodes.
  Real shift[2] = {0, 0};
  for (long k = n0; k <= n1; ++k) {
    for (const bool descending : {false, true}) {
      const Real meeus = MeeusLunarNode(static_cast<Real>(k) + (descending ? 0.5 : 0.0));
      const Real jd = SearchLunarNode(ctx, k, descending, meeus + shift[descending]);
      shift[descending] = jd - meeus;
      events.push_back({descending ? 'D' : 'N', jd});
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const TApsideEvent& a, const TApsideEvent& b) { return a.FJD < b.FJD; });

  std::vector<TCatalogueRecord> rows;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const TApsideEvent& e = events[i];
    if (e.FJD < jdFrom || e.FJD >= jdTo) continue;
    const TSpherical ofDate = GeocentricMoon(ctx, e.FJD, false);
    const TSpherical j2000 = GeocentricMoon(ctx, e.FJD, true);
    const bool apside = e.FType == 'P' || e.FType == 'A';
    rows.push_back(ApsideRecord(bcMoon, events, i, ofDate, j2000,
                                apside ? StoredKm(ofDate.Dist) : StoredAU(ofDate.Dist)));
  }
  return rows;
}

}  // namespace qv
