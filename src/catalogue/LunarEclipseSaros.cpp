#include "catalogue/LunarEclipseSaros.h"

#include <cmath>

#include "catalogue/SarosSeries.h"

namespace qv {

namespace {

constexpr long kSaros = 223;  // synodic months
constexpr long kInex = 358;
constexpr long kAnchorLunation = 282;  // 2022 November 8
constexpr int kAnchorSeries = 136;
// Change of the Moon's argument of latitude at full moon (Meeus, Astronomical
// Algorithms, eq. 49.1: 390.67050284 deg per lunation), measured from the node of the
// eclipse: per saros 223 lunations - 242 turns, per inex 358 lunations - 194.5 turns.
constexpr Real kDriftPerSaros = 223 * 390.67050284 - 242 * 360.0;  // -0.478 deg
constexpr Real kDriftPerInex = 358 * 390.67050284 - 388.5 * 360.0;  // +0.040 deg

}  // namespace

int LunarSarosNumber(long lunation) {
  const long dk = lunation - kAnchorLunation;
  long b = FloorMod(FloorMod(dk, kSaros) * kInverseOfInex, kSaros);
  long a = (dk - kInex * b) / kSaros;
  const Real drift = a * kDriftPerSaros + b * kDriftPerInex;
  const Real driftPerStep = kSaros * kDriftPerInex - kInex * kDriftPerSaros;  // 180 deg
  const long m = std::lround(-drift / driftPerStep);
  b += kSaros * m;
  return kAnchorSeries + static_cast<int>(b);
}

}  // namespace qv
