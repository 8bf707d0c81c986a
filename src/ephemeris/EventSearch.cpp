/*
 * Finds the times at which a function of the Julian day crosses zero or has an extremum. A scan
 * samples the function at fixed steps and reports each step across which it changes sign, or each
 * triple of samples whose middle one is highest or lowest. Each such bracket is then refined with
 * Brent's root finder; extrema are refined as roots of a central-difference derivative. Results
 * outside [start, stop) are dropped because the last step may reach past stop.
 */
#include "ephemeris/EventSearch.h"

#include <cmath>
#include <utility>

namespace qv {

std::optional<Real> FindRoot(const TimeFunction& f, Real a, Real b,
                                 Real toleranceDays) {
  Real fa = f(a);
  Real fb = f(b);
  if (fa == 0) return a;
  if (fb == 0) return b;
  // Matching signs mean the interval brackets no root, so there is nothing to refine.
  if ((fa > 0) == (fb > 0)) return std::nullopt;

  Real c = a, fc = fa, d = b - a, e = d;
  for (int iteration = 0; iteration < 200; ++iteration) {
    // c is kept on the opposite sign from b, so [b, c] always brackets the root; when b crosses
    // over, c falls back to the previous point a.
    if ((fb > 0) == (fc > 0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    // Swapping makes b the point with the smaller |f|, so b is always the best estimate returned.
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b; b = c; c = a;
      fa = fb; fb = fc; fc = fa;
    }
    // With toleranceDays = 1e-5 near JD 2.45e6, tol is about 5e-6 days, because the relative term
    // adds only about 5e-13.
    const Real tol = 2.0 * 1e-19 * std::fabs(b) + 0.5 * toleranceDays;
    const Real m = 0.5 * (c - b);
    if (std::fabs(m) <= tol || fb == 0) return b;
    if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
      // Inverse quadratic interpolation, or the secant when only two points differ.
      Real p, q, r;
      const Real s = fb / fa;
      if (a == c) {
        p = 2.0 * m * s;
        q = 1.0 - s;
      } else {
        q = fa / fc;
        r = fb / fc;
        p = s * (2.0 * m * q * (q - r) - (b - a) * (r - 1.0));
        q = (q - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0) q = -q; else p = -p;
      // The interpolated step is taken only if it stays within three quarters of the bracket and
      // is less than half the step before last; otherwise the method falls back to bisection.
      if (2.0 * p < std::fmin(3.0 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = m;
        e = m;
      }
    } else {
      d = m;
      e = m;
    }
    a = b;
    fa = fb;
    // Moving by at least tol keeps b from stalling when the interpolated step is too small.
    b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
    fb = f(b);
  }
  // This is reached only after 200 iterations without convergence.
  return b;
}

void ScanSignChanges(const TimeFunction& f, Real start, Real stop, Real step, Real jumpLimit,
                     const std::function<void(Real t0, Real f0, Real t1, Real f1)>& onBracket) {
  Real t0 = start;
  Real f0 = f(t0);
  // The step must be positive for the loop to end. The last step may end past stop: with start 0,
  // stop 10 and step 4, the brackets are [0,4], [4,8] and [8,12].
  while (t0 < stop) {
    const Real t1 = t0 + step;
    const Real f1 = f(t1);
    // A zero counts as non-negative, so a sample exactly at 0 pairs with a negative neighbour only
    // once.
    const bool crosses = (f0 < 0 && f1 >= 0) || (f0 >= 0 && f1 < 0);
    // With jumpLimit 90, an angle difference that wraps from 179 to -179 is rejected, but a true
    // crossing from -2 to 3 passes.
    if (crosses && std::fabs(f0) < jumpLimit && std::fabs(f1) < jumpLimit) onBracket(t0, f0, t1, f1);
    t0 = t1;
    f0 = f1;
  }
}

void ScanRoots(const TimeFunction& f, Real start, Real stop, Real step,
               Real toleranceDays, Real jumpLimit,
               const std::function<void(Real jd, bool rising)>& onRoot) {
  ScanSignChanges(f, start, stop, step, jumpLimit, [&](Real t0, Real, Real t1, Real f1) {
    // The bracket may end past stop, so roots are filtered to [start, stop); rising uses f1, the
    // sign after the crossing.
    if (auto root = FindRoot(f, t0, t1, toleranceDays); root && *root >= start && *root < stop)
      onRoot(*root, f1 >= 0);
  });
}

std::optional<Real> FindExtremum(const TimeFunction& f, Real a, Real b,
                                     Real toleranceDays, Real derivativeStepDays) {
  const Real h = derivativeStepDays;
  // h and f are captured by reference, so the derivative is valid only during this call; each
  // evaluation costs two calls of f.
  TimeFunction derivative = [&](Real t) { return (f(t + h) - f(t - h)) / (2.0 * h); };
  return FindRoot(derivative, a, b, toleranceDays);
}

void ScanExtrema(const TimeFunction& f, Real start, Real stop, Real step,
                 Real toleranceDays, Real derivativeStepDays,
                 const std::function<void(Real jd, bool isMaximum)>& onExtremum) {
  // Three successive samples bracket an extremum when the middle one is the largest or
  // the smallest; the derivative then changes sign within one step of it.
  Real tPrev = start - step, fPrev = f(tPrev);
  Real tMid = start, fMid = f(tMid);
  while (tMid < stop) {
    const Real tNext = tMid + step;
    const Real fNext = f(tNext);
    // Using >= on the left and > on the right reports a plateau only once: for samples 1, 3, 3, 2
    // only the second 3 counts as the maximum.
    const bool isMax = fMid >= fPrev && fMid > fNext;
    const bool isMin = fMid <= fPrev && fMid < fNext;
    if (isMax || isMin) {
      // The bracket [tPrev, tNext] spans two steps around the middle sample.
      if (auto t = FindExtremum(f, tPrev, tNext, toleranceDays, derivativeStepDays);
          t && *t >= start && *t < stop)
        onExtremum(*t, isMax);
    }
    tPrev = tMid; fPrev = fMid;
    tMid = tNext; fMid = fNext;
  }
}

}  // namespace qv
