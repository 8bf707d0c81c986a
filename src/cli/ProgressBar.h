#pragma once
// The progress bar of a catalogue build on standard error: "[#####.....]  45%  12 s",
// redrawn in place whenever the whole percentage changes.
#include <chrono>
#include <iosfwd>

namespace qv::cli {

class TProgressBar {
 public:
  // The clock of the elapsed seconds starts here.
  explicit TProgressBar(std::ostream& err);

  // `done` of `total` (any unit of work).
  void Draw(double done, double total);
  // Ends the bar's line when it was drawn.
  void Finish();

  // Characters between the brackets.
  static constexpr int kWidth = 40;

 private:
  std::ostream& FErr;
  std::chrono::steady_clock::time_point FStart;
  int FLastPercent = -1;
};

}  // namespace qv::cli
