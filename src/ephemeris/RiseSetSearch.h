#pragma once
// Generic searches of the rise/culmination/set calculator over an altitude function.
#include <functional>

#include "time/Numeric.h"

namespace qv {

// Altitude (radians) of a body at a Julian day (UT).
using TAltitudeFunction = std::function<Real(Real jdUT)>;

struct TRiseSetEvents {
  bool RiseFound = false;
  bool SetFound = false;
  Real JDRise = 0;  // UT
  Real JDSet = 0;   // UT
};

// What a search for a second occurrence needs: only the event of one kind and only
// when it comes before the end of the calculator's window. A search given such a limit
// stops as soon as the wanted kind is found or no later interval can hold it before
// `WindowEnd`; its result for the wanted kind then differs from the unlimited search's
// only where both lie at or after `WindowEnd` (neither is wanted), and the other kind
// may be missing. Searches without a limit run as described below.
struct TSearchLimit {
  bool FActive = false;
  bool FWantRise = true;  // rise/set search: the kind of event wanted
  Real FWindowEnd = 0;  // UT
};

// Crossings of the altitude h0 (radians) after jdStart (UT), sampling sin(altitude) - sin(h0)
// at steps of `step` days with a midpoint sample and fitting a parabola to each three
// samples (QuadraticRoots; Montenbruck & Pfleger, Astronomy on the Personal Computer,
// ch. 3.3). A single crossing in an interval is a rise when the interval starts at or
// below h0, else a set; two crossings give one of each. The first crossing of each kind
// is kept (a later one of a kind already found is left to a search from after the first).
// Stops after `steps` intervals or as soon as a rise and a set are known.
// snapStart: a start value within 0.002 of the threshold counts as exactly on it (the
// fixed star's search). Accuracy: about a second for smooth altitude curves with hourly
// steps; crossings closer together than the step can be missed.
// limit: with FActive, the search ends once the wanted kind is found, or before an
// interval that starts after FWindowEnd while it has not been found (any later one
// would lie after the window).
TRiseSetEvents RiseSetSearch(const TAltitudeFunction& altitude, Real h0, Real jdStart,
                             int steps, Real step, bool snapStart,
                             const TSearchLimit& limit = {});

struct TCulmination {
  bool Found = false;
  Real JD = 0;  // UT
};

// Upper culmination (greatest altitude) in the day after jdStart (UT): the rate
// g(t) = altitude(t + rateStep) - altitude(t) is evaluated at the start, after 1/3, 2/3 and
// 1 day; the first third with g >= 0 at its start and g <= 0 at its end is halved until
// it is no longer than `tolerance` days, and its midpoint is the culmination. Found also
// when the body stays below the horizon. Not found when no third brackets a maximum.
// The rate is evaluated only where the choice of the third needs it.
// limit: with FActive, a culmination that can only lie after FWindowEnd is reported as
// not found without being refined.
TCulmination CulminationSearch(const TAltitudeFunction& altitude, Real jdStart,
                               Real rateStep, Real tolerance,
                               const TSearchLimit& limit = {});

}  // namespace qv
