#pragma once
// Generic event searches over time: one root finder and one extremum finder.
// Every catalogue event (equinox, lunar phase, perigee, node, station, conjunction,
// eclipse contact) is a function of the Julian day handed to these with a declared scan
// step. They depend on nothing but the numeric types, so every subsystem from the
// ephemeris up (the eclipse and transit code included) can use them.
#include <functional>
#include <optional>

#include "time/Numeric.h"

namespace qv {

// A function of time (Julian day, TD) to search.
using TimeFunction = std::function<Real(Real jd)>;

// Brent's method (Brent 1973, ch. 4) on [a, b] where f(a) and f(b) differ in sign
// (a zero at either end counts). Returns the root to within toleranceDays, or nothing
// when f does not change sign on the interval.
std::optional<Real> FindRoot(const TimeFunction& f, Real a, Real b,
                                 Real toleranceDays);

// Calls onBracket(t0, f0, t1, f1) for every step [t0, t1] of a scan of f from `start` on
// (steps of `step` days, the last one starting before `stop`) across which f changes sign
// with |f| < jumpLimit at both ends, so angle differences reduced to (-180, 180] do not
// report their wrap.
void ScanSignChanges(const TimeFunction& f, Real start, Real stop, Real step, Real jumpLimit,
                     const std::function<void(Real t0, Real f0, Real t1, Real f1)>& onBracket);

// Calls onRoot(jd, rising) for every zero crossing of f in [start, stop), scanning with
// `step` days and refining each bracket with FindRoot. `rising` is true when f goes
// from negative to positive. A crossing is accepted only when |f| < jumpLimit at both
// bracket ends, so angle differences reduced to (-180, 180] do not report their wrap
// as a root. The step must be short enough that no two crossings share a bracket.
void ScanRoots(const TimeFunction& f, Real start, Real stop, Real step,
               Real toleranceDays, Real jumpLimit,
               const std::function<void(Real jd, bool rising)>& onRoot);

// The instant of the extremum of f inside [a, b], found as the zero of the central
// difference derivative (step derivativeStepDays), which locates a flat extremum far
// more sharply than comparing function values. Nothing when the derivative does not
// change sign on [a, b].
std::optional<Real> FindExtremum(const TimeFunction& f, Real a, Real b,
                                     Real toleranceDays, Real derivativeStepDays);

// Calls onExtremum(jd, isMaximum) for every local extremum of f in [start, stop),
// bracketed by a scan with `step` days and refined by FindExtremum.
void ScanExtrema(const TimeFunction& f, Real start, Real stop, Real step,
                 Real toleranceDays, Real derivativeStepDays,
                 const std::function<void(Real jd, bool isMaximum)>& onExtremum);

}  // namespace qv
