#pragma once
// Roots and extrema of smooth functions of time near a good estimate, in few evaluations.
#include <functional>
#include <optional>

#include "ephemeris/EventSearch.h"

namespace qv {

// The root of f near `estimate` by the secant method: the first step uses `rate` (a typical
// df/dt, per day), later steps the last two values; stops when a step is below half the
// tolerance, which after the method's superlinear steps leaves the root within far less than
// it. Four to six evaluations where a bracketed search takes ten to twelve. When a step
// leaves estimate +- halfBracket, the values fail to move, or twelve steps do not converge,
// Brent's bracketed search on that interval decides (FindRoot), so an event is never lost
// to a runaway step. Nothing when that interval holds no sign change either.
//
// `curvature`, when known, bounds |f''| / (2 |f'|) near the root (per day). The error of a
// secant step from t0, t1 to t2 is then at most about curvature |t2 - t0| |t2 - t1|, so the
// search stops as soon as that bound is below half the tolerance, without the value at t2:
// from an estimate a minute off, two evaluations instead of three or four.
std::optional<Real> FindRootNear(const TimeFunction& f, Real estimate, Real rate, Real halfBracket,
                                 Real toleranceDays, Real curvature = 0);

// The extremum of f near `estimate` by Newton's method on the derivative, both derivatives
// from the values at t - h, t, t + h: quadratic convergence, so two or three rounds (six to
// nine evaluations) where the bracketed search on the difference quotient takes sixteen to
// twenty. Returns once a step is below 1e-4 day (the next would move the result by far
// less than toleranceDays); when a step leaves estimate +- halfBracket or the curvature
// vanishes, FindExtremum on that interval decides.
//
// `sharpness`, when known, bounds |f'''| / (2 |f''|) near the extremum (per day): a Newton
// step s then leaves the extremum within sharpness s^2, and the search stops as soon as that
// is below half the tolerance (one round of three values where two take six). `value`, when
// given, receives f at the result: from the parabola through the last three values when
// the Newton steps ended, else a value of f.
std::optional<Real> FindExtremumNear(const TimeFunction& f, Real estimate, Real halfBracket,
                                     Real toleranceDays, Real derivativeStepDays,
                                     Real sharpness = 0, Real* value = nullptr);

// Which local extrema ScanExtremaNear looks for.
enum class TExtremumKinds { Both, MaximaOnly, MinimaOnly };

// Calls onExtremum(jd, isMaximum) for every local extremum of f in [start, stop) of the
// kinds asked for. Samples of `scan` (f itself, or a cheaper stand-in of the same shape)
// every `step` days bracket one where the middle of three is larger (smaller) than both
// neighbours; FindExtremumNear on f starts from the vertex of the parabola through the three
// and falls back to the bracketed search within one step of it. Half the evaluations of
// ScanExtrema's bracketed search on the difference quotient.
void ScanExtremaNear(const TimeFunction& scan, const TimeFunction& f, Real start, Real stop,
                     Real step, Real toleranceDays, Real derivativeStepDays, TExtremumKinds kinds,
                     const std::function<void(Real jd, bool isMaximum)>& onExtremum);

// Calls onRoot(jd, rising) for every zero crossing of f in [start, stop), as ScanRoots finds
// them: samples every `step` days bracket a crossing (|f| < jumpLimit at both ends); the
// secant (FindRootNear) starts where the chord crosses zero, with the chord's slope, and
// falls back to the bracketed search within one step of it. Three or four values of f per
// root where Brent's method takes eight to ten.
void ScanRootsNear(const TimeFunction& f, Real start, Real stop, Real step, Real toleranceDays,
                   Real jumpLimit, const std::function<void(Real jd, bool rising)>& onRoot);

}  // namespace qv
