#pragma once
// Keeps one true extreme per revolution where perturbations add side extremes (the
// distance of Neptune, the Moon near some apogees): a maximum survives only when no
// other maximum within the window is larger, a minimum only when no other minimum
// within the window is smaller; then, of two neighbours of one kind left next to each
// other, the better one stays, so maxima and minima alternate.
#include <vector>

#include "time/Numeric.h"

namespace qv {

struct TExtremeEvent {
  Real FJD = 0;     // instant, TD
  Real FValue = 0;  // the function's value there
  bool FIsMaximum = false;
};

// events: local extremes in time order. window: half width in days (a fraction of the
// revolution, well below half the shortest revolution). Returns the survivors in time
// order, maxima and minima alternating.
std::vector<TExtremeEvent> KeepOneExtremePerRevolution(const std::vector<TExtremeEvent>& events,
                                                       Real window);

}  // namespace qv
