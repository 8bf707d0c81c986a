#pragma once
// The table engine's host on the command line: questions are answered by the --yes
// flag (without it the answer is No and the question is shown on standard error),
// messages go to standard error, and a busy bar on standard error shows that a long
// calculation is running (the engine knows no percentage).
#include <iosfwd>
#include <string>

#include "tables/EngineHost.h"

namespace qv::cli {

class TCliEngineHost : public TEngineHost {
 public:
  // `answerYes`: the answer to every question; `showProgress`: draw the busy bar.
  TCliEngineHost(std::ostream& err, bool answerYes, bool showProgress);

  bool Ask(const std::string& question) override;
  void ShowMessage(const std::string& text) override;
  void Progress(bool visible) override;
  void ProcessEvents() override;

  int QuestionsAsked() const { return FQuestions; }
  bool ProgressShown() const { return FEverShown; }

  // Width of the busy bar, characters between the brackets.
  static constexpr int kBarWidth = 40;

 private:
  std::ostream& FErr;
  bool FAnswerYes;
  bool FShowProgress;
  bool FVisible = false;
  bool FEverShown = false;
  int FTicks = 0;
  int FQuestions = 0;
};

// A message as terminal lines: "\r\n" and lone "\r" become "\n", blanks before a line
// break are dropped.
std::string TerminalText(const std::string& text);

}  // namespace qv::cli
