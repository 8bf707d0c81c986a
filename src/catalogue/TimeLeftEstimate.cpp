#include "catalogue/TimeLeftEstimate.h"

#include <cmath>

namespace qv {

std::optional<double> EstimateSecondsLeft(double elapsedSeconds, double done, double total) {
  if (!(total > 0) || !(done >= 0) || !(elapsedSeconds >= 0)) return std::nullopt;
  const double share = done / total;
  if (share >= 1) return 0.0;
  if (share < kTimeLeftKnownFrom) return std::nullopt;
  return elapsedSeconds * (1 - share) / share;
}

std::string TimeLeftText(double seconds) {
  if (seconds < 10) return "A few seconds left";
  if (seconds < 57.5) return "About " + std::to_string(static_cast<long>(std::lround(seconds / 5) * 5)) + " s left";
  if (seconds < 595) {
    const long tens = std::lround(seconds / 10);  // in 10 s steps
    const long minutes = tens / 6;
    const long rest = (tens % 6) * 10;
    return "About " + std::to_string(minutes) + " min" + (rest > 0 ? " " + std::to_string(rest) + " s" : "") +
           " left";
  }
  return "About " + std::to_string(std::lround(seconds / 60)) + " min left";
}

}  // namespace qv
