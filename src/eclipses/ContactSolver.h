#pragma once
// Newton corrections of the time for the least distance and the contacts of two discs
// moving against each other in a plane: the shadow axis against the observer on the
// fundamental plane of a solar eclipse, a planet against the Sun's centre during a
// transit (Explanatory Supplement to the Astronomical Almanac 1961, sec. 9C and 10B;
// Meeus, "Elements of Solar Eclipses 1951-2200", 1989, and "Transits", 1989).
//
// At each step the relative motion is taken as straight with the rates of that instant:
// with the place (x, y), the rates (x', y'), n^2 = x'^2 + y'^2 and the contact radius L,
//   least distance:  tau = -(x x' + y y') / n^2
//   contact:         S = (x y' - y x') / (L n),  tau = side L sqrt(1 - S^2) / n - (x x' + y y') / n^2
// hours. Given the second derivatives, the least distance takes Newton's full step on
// x x' + y y' = 0 instead, with x x'' + y y'' added to the denominator.
#include <cmath>
#include <concepts>
#include <stdexcept>
#include <type_traits>

#include "time/Numeric.h"

namespace qv {

// The place of the moving centre relative to the fixed one at one instant. Units are the
// caller's (Earth radii, arcseconds), the same for the place and the contact radius.
struct TPlaneMotion {
  Real x = 0, y = 0;      // place
  Real dx = 0, dy = 0;    // rates per hour
  Real ddx = 0, ddy = 0;  // rates of the rates per hour^2; read only with UseCurvature
};

struct TNewtonSettings {
  Real ToleranceHours = 0;  // a correction smaller than this ends the iteration
  int StepLimit = 0;        // a loop that takes this many steps has failed, even when its
                            // last correction was below the tolerance
  Real HoursPerTimeUnit = 1;  // of the iterated time: 1 for hours, 24 for Julian days
  bool UseCurvature = false;  // least distance: Newton's full step with ddx, ddy
};

enum TNewtonOutcome {
  nwConverged,  // the last correction was below the tolerance
  nwStepLimit,  // no convergence within StepLimit steps (diverging or oscillating)
  nwNoContact,  // contact: |S| > 1 (or not a number) at a step, the discs do not touch there
};

namespace detail {

inline void CheckNewtonSettings(const TNewtonSettings& s) {
  if (!(s.ToleranceHours > 0) || s.StepLimit < 1 || !(s.HoursPerTimeUnit > 0))
    throw std::invalid_argument(
        "Newton iteration: the tolerance and the hours per time unit must be positive and "
        "the step limit at least 1.");
}

}  // namespace detail

// Least distance. `at(time)` evaluates the state at a time (a type derived from
// TPlaneMotion, which may carry what else the caller needs at that instant). `time`
// enters as the starting value and leaves as the last iterate, which includes the last
// correction; `last` is the state of the last evaluated step, before that correction.
// Returns nwConverged or nwStepLimit.
template <class Evaluate, class State>
  requires std::derived_from<State, TPlaneMotion> &&
           std::convertible_to<std::invoke_result_t<const Evaluate&, Real>, State>
TNewtonOutcome SolveLeastDistance(const Evaluate& at, const TNewtonSettings& settings,
                                  Real& time, State& last) {
  detail::CheckNewtonSettings(settings);
  int steps = 0;
  Real tau = 0;
  do {
    last = at(time);
    const TPlaneMotion& m = last;
    Real slope = m.dx * m.dx + m.dy * m.dy;
    if (settings.UseCurvature) {
      slope += m.x * m.ddx;
      slope += m.y * m.ddy;
    }
    tau = -(m.x * m.dx + m.y * m.dy) / slope;
    time += tau / settings.HoursPerTimeUnit;
    ++steps;
  } while (!(std::fabs(tau) < settings.ToleranceHours) && steps < settings.StepLimit);
  return steps < settings.StepLimit ? nwConverged : nwStepLimit;
}

// One contact at distance `radius(state, time)` of the centres (the sum of the radii for
// an exterior contact, their difference for an interior one; it may change with time and
// be negative, as the umbral radius of a total eclipse is). `side` -1 gives the contact
// before the least distance, +1 the one after it (for a positive radius). `time` and
// `last` as for SolveLeastDistance; at nwNoContact `last` is the state where the discs
// failed to touch and `time` its instant. UseCurvature is not used.
template <class Evaluate, class Radius, class State>
  requires std::derived_from<State, TPlaneMotion> &&
           std::convertible_to<std::invoke_result_t<const Evaluate&, Real>, State> &&
           std::convertible_to<std::invoke_result_t<const Radius&, const State&, Real>, Real>
TNewtonOutcome SolveContact(const Evaluate& at, const Radius& radius, Real side,
                            const TNewtonSettings& settings, Real& time, State& last) {
  detail::CheckNewtonSettings(settings);
  int steps = 0;
  Real tau = 0;
  do {
    last = at(time);
    const TPlaneMotion& m = last;
    const Real L = radius(last, time);
    const Real n2 = m.dx * m.dx + m.dy * m.dy;
    const Real n = std::sqrt(n2);
    const Real S = (m.x * m.dy - m.y * m.dx) / (L * n);
    if (!(S * S <= 1.0)) return nwNoContact;
    tau = side * L * std::sqrt(1.0 - S * S) / n - (m.x * m.dx + m.y * m.dy) / n2;
    time += tau / settings.HoursPerTimeUnit;
    ++steps;
  } while (!(std::fabs(tau) < settings.ToleranceHours) && steps < settings.StepLimit);
  return steps < settings.StepLimit ? nwConverged : nwStepLimit;
}

}  // namespace qv
