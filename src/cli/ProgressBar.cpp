/*
 * Draws a text progress bar and redraws it only when the whole percentage changes. FLastPercent
 * starts at -1, so the first Draw always prints, and Finish ends the line only if something was
 * drawn.
 */
#include "cli/ProgressBar.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace qv::cli {

TProgressBar::TProgressBar(std::ostream& err) : FErr(err), FStart(std::chrono::steady_clock::now()) {}

void TProgressBar::Draw(double done, double total) {
  const int percent = total > 0 ? static_cast<int>(100.0 * done / total) : 100;
  if (percent == FLastPercent) return;
  FLastPercent = percent;
  // For example, at 45 % with a width of 40, 45*40/100 gives 18 '#' followed by 22 '.'.
  const int filled = percent * kWidth / 100;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
  char tail[48];
  std::snprintf(tail, sizeof tail, "] %3d%%  %.0f s", percent, seconds);
  FErr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(kWidth - filled), '.') << tail << std::flush;
}

void TProgressBar::Finish() {
  if (FLastPercent >= 0) FErr << "\n";
}

}  // namespace qv::cli
