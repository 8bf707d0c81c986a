#pragma once
// The time a long computation still needs, from its progress so far: the rate of the part
// done, carried over to the part left. The first figures swing too much to be of use, so
// an estimate is given only from 5 % on.
#include <optional>
#include <string>

namespace qv {

// The share of the work after which the time left is estimated.
inline constexpr double kTimeLeftKnownFrom = 0.05;

// Seconds left after `elapsedSeconds` for `done` of `total` units of work; empty before
// kTimeLeftKnownFrom of the work is done (or with no work at all); 0 when all is done.
std::optional<double> EstimateSecondsLeft(double elapsedSeconds, double done, double total);

// The estimate as the progress window shows it, rounded as far as such an estimate
// deserves: "A few seconds left" (under 10 s), "About 25 s left" (5 s steps under a
// minute), "About 2 min 30 s left" (10 s steps under ten minutes), "About 12 min left".
std::string TimeLeftText(double seconds);

}  // namespace qv
