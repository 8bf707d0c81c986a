#include "catalogue/NearEstimateSearch.h"

#include <cmath>

namespace qv {

std::optional<Real> FindRootNear(const TimeFunction& f, Real estimate, Real rate, Real halfBracket,
                                 Real toleranceDays, Real curvature) {
  const Real lo = estimate - halfBracket, hi = estimate + halfBracket;
  Real t0 = estimate;
  Real f0 = f(t0);
  if (f0 == 0) return t0;
  Real t1 = rate != 0 ? t0 - f0 / rate : t0 + toleranceDays * 1e3;
  for (int step = 0; step < 12 && t1 >= lo && t1 <= hi; ++step) {
    const Real f1 = f(t1);
    if (f1 == 0) return t1;
    if (f1 == f0) break;
    const Real t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
    if (!std::isfinite(t2)) break;
    const Real moved = std::fabs(t2 - t1);
    if (moved < 0.5 * toleranceDays ||
        (curvature > 0 && curvature * std::fabs(t2 - t0) * moved < 0.5 * toleranceDays)) {
      if (t2 < lo || t2 > hi) break;
      return t2;
    }
    t0 = t1;
    f0 = f1;
    t1 = t2;
  }
  return FindRoot(f, lo, hi, toleranceDays);
}

std::optional<Real> FindExtremumNear(const TimeFunction& f, Real estimate, Real halfBracket,
                                     Real toleranceDays, Real derivativeStepDays, Real sharpness,
                                     Real* value) {
  // Below this step the next one is smaller than its square over the function's time scale
  // (days to months): far below a millisecond.
  constexpr Real kConverged = 1e-4;
  const Real h = derivativeStepDays;
  Real t = estimate;
  for (int round = 0; round < 8; ++round) {
    const Real before = f(t - h), at = f(t), after = f(t + h);
    const Real slope = (after - before) / (2 * h);
    const Real curvature = (after - 2 * at + before) / (h * h);
    if (curvature == 0 || !std::isfinite(curvature)) break;
    const Real step = -slope / curvature;
    t += step;
    if (!(std::fabs(t - estimate) <= halfBracket)) break;
    if (std::fabs(step) < std::fmax(kConverged, toleranceDays) ||
        (sharpness > 0 && sharpness * step * step < 0.5 * toleranceDays)) {
      // The parabola through the three values, at its vertex.
      if (value) *value = at + 0.5 * slope * step;
      return t;
    }
  }
  const std::optional<Real> found =
      FindExtremum(f, estimate - halfBracket, estimate + halfBracket, toleranceDays, h);
  if (found && value) *value = f(*found);
  return found;
}

void ScanExtremaNear(const TimeFunction& scan, const TimeFunction& f, Real start, Real stop,
                     Real step, Real toleranceDays, Real derivativeStepDays, TExtremumKinds kinds,
                     const std::function<void(Real jd, bool isMaximum)>& onExtremum) {
  const bool maxima = kinds != TExtremumKinds::MinimaOnly;
  const bool minima = kinds != TExtremumKinds::MaximaOnly;
  Real tPrev = start - step, fPrev = scan(tPrev);
  Real tMid = start, fMid = scan(tMid);
  while (tMid < stop) {
    const Real tNext = tMid + step, fNext = scan(tNext);
    const bool isMax = maxima && fMid >= fPrev && fMid > fNext;
    const bool isMin = minima && fMid <= fPrev && fMid < fNext;
    if (isMax || isMin) {
      const Real curvature = fPrev - 2 * fMid + fNext;
      const Real vertex = curvature != 0 ? tMid + step * (fPrev - fNext) / (2 * curvature) : tMid;
      const std::optional<Real> t =
          FindExtremumNear(f, vertex, step, toleranceDays, derivativeStepDays);
      if (t && *t >= start && *t < stop) onExtremum(*t, isMax);
    }
    tPrev = tMid;
    fPrev = fMid;
    tMid = tNext;
    fMid = fNext;
  }
}

void ScanRootsNear(const TimeFunction& f, Real start, Real stop, Real step, Real toleranceDays,
                   Real jumpLimit, const std::function<void(Real jd, bool rising)>& onRoot) {
  ScanSignChanges(f, start, stop, step, jumpLimit, [&](Real t0, Real f0, Real t1, Real f1) {
    const Real slope = (f1 - f0) / (t1 - t0);
    const Real chord = t0 - f0 / slope;
    if (auto root = FindRootNear(f, chord, slope, step, toleranceDays);
        root && *root >= start && *root < stop)
      onRoot(*root, f1 >= 0);
  });
}

}  // namespace qv
