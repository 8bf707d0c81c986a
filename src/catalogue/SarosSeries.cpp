#include "catalogue/SarosSeries.h"

#include <cmath>

namespace qv {

namespace {

// Mean argument of latitude of the Moon at lunation k + phase (Meeus, Astronomical
// Algorithms, eq. 49.1 ff.), degrees.
double MeanArgumentOfLatitude(double k) {
  const double T = k / 1236.85;
  return 160.7108 + 390.67050284 * k - 0.0016118 * T * T;
}

// Lunation of the middle of the series through k: the member nearest the node, found
// from the node distance and its change of -0.4779 deg per Saros.
double SeriesMiddle(long lunation, double phase) {
  double f = std::fmod(MeanArgumentOfLatitude(static_cast<double>(lunation) + phase), 180.0);
  if (f < 0) f += 180;
  if (f > 90) f -= 180;
  return static_cast<double>(lunation) + kSarosLunations * f / 0.4779;
}

constexpr double kLunationsPerSeries = 376.7;

}  // namespace

int SarosSeriesNumber(long lunation, const TSarosAnchor& anchor) {
  const long residue = FloorMod((lunation - anchor.FLunation) * kInverseOfInex, kSarosLunations);
  const double estimate =
      (SeriesMiddle(lunation, anchor.FPhase) - SeriesMiddle(anchor.FLunation, anchor.FPhase)) /
      kLunationsPerSeries;
  // The offset s - s0 is residue + 223 n; take the n nearest to the estimate.
  const long n = std::lround((estimate - static_cast<double>(residue)) / kSarosLunations);
  return anchor.FSeries + static_cast<int>(residue + n * kSarosLunations);
}

TSarosSeriesIndex::TSarosSeriesIndex(TSarosAnchor anchor, TEclipsePredicate hasEclipse)
    : FAnchor(anchor), FHasEclipse(std::move(hasEclipse)) {}

TSarosPosition TSarosSeriesIndex::Locate(long lunation) {
  TSarosPosition p;
  p.FSeries = Series(lunation);
  auto it = FExtents.find(p.FSeries);
  if (it == FExtents.end() || lunation < it->second.first || lunation > it->second.second) {
    long first = lunation, last = lunation;
    while (FHasEclipse(first - kSarosLunations)) first -= kSarosLunations;
    while (FHasEclipse(last + kSarosLunations)) last += kSarosLunations;
    it = FExtents.insert_or_assign(p.FSeries, std::make_pair(first, last)).first;
  }
  p.FFirstLunation = it->second.first;
  p.FLastLunation = it->second.second;
  p.FFirst = lunation == p.FFirstLunation;
  p.FLast = lunation == p.FLastLunation;
  const long members = (p.FLastLunation - p.FFirstLunation) / kSarosLunations + 1;
  p.FMiddle = lunation == p.FFirstLunation + (members / 2) * kSarosLunations;
  return p;
}

}  // namespace qv
