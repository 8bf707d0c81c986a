#pragma once
// Generic event searches over time: one root finder and one extremum finder.
// Every catalogue event (equinox, lunar phase, perigee, node, station, conjunction)
// is a function of the Julian day handed to these with a declared scan step.
#include <functional>
#include <optional>

#include "time/Numeric.h"

namespace qv {

// A function of time (Julian day, TD) to search.
using TimeFunction = std::function<Extended(Extended jd)>;

// Brent's method (Brent 1973, ch. 4) on [a, b] where f(a) and f(b) differ in sign
// (a zero at either end counts). Returns the root to within toleranceDays, or nothing
// when f does not change sign on the interval.
std::optional<Extended> FindRoot(const TimeFunction& f, Extended a, Extended b,
                                 Extended toleranceDays);

// Calls onRoot(jd, rising) for every zero crossing of f in [start, stop), scanning with
// `step` days and refining each bracket with FindRoot. `rising` is true when f goes
// from negative to positive. A crossing is accepted only when |f| < jumpLimit at both
// bracket ends, so angle differences reduced to (-180, 180] do not report their wrap
// as a root. The step must be short enough that no two crossings share a bracket.
void ScanRoots(const TimeFunction& f, Extended start, Extended stop, Extended step,
               Extended toleranceDays, Extended jumpLimit,
               const std::function<void(Extended jd, bool rising)>& onRoot);

// The instant of the extremum of f inside [a, b], found as the zero of the central
// difference derivative (step derivativeStepDays), which locates a flat extremum far
// more sharply than comparing function values. Nothing when the derivative does not
// change sign on [a, b].
std::optional<Extended> FindExtremum(const TimeFunction& f, Extended a, Extended b,
                                     Extended toleranceDays, Extended derivativeStepDays);

// Calls onExtremum(jd, isMaximum) for every local extremum of f in [start, stop),
// bracketed by a scan with `step` days and refined by FindExtremum.
void ScanExtrema(const TimeFunction& f, Extended start, Extended stop, Extended step,
                 Extended toleranceDays, Extended derivativeStepDays,
                 const std::function<void(Extended jd, bool isMaximum)>& onExtremum);

}  // namespace qv
