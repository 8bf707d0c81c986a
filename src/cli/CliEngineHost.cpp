#include "cli/CliEngineHost.h"

#include <ostream>

namespace qv::cli {

std::string TerminalText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.erase(out.find_last_not_of(' ') + 1);
      out += '\n';
    } else {
      out += c;
    }
  }
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

TCliEngineHost::TCliEngineHost(std::ostream& err, bool answerYes, bool showProgress)
    : FErr(err), FAnswerYes(answerYes), FShowProgress(showProgress) {}

bool TCliEngineHost::Ask(const std::string& question) {
  ++FQuestions;
  if (!FAnswerYes)
    FErr << TerminalText(question) << "\nAnswered No; give --yes to answer Yes.\n";
  return FAnswerYes;
}

void TCliEngineHost::ShowMessage(const std::string& text) { FErr << TerminalText(text) << "\n"; }

void TCliEngineHost::Progress(bool visible) {
  if (visible == FVisible) return;
  FVisible = visible;
  if (!FShowProgress) return;
  if (visible) {
    FEverShown = true;
    FTicks = 0;
    FErr << kProgressText << " [" << std::string(kBarWidth, ' ') << "]" << std::flush;
  } else {
    FErr << "\n" << std::flush;
  }
}

void TCliEngineHost::ProcessEvents() {
  if (!FVisible || !FShowProgress) return;
  // A block that runs to and fro inside the bar.
  const int span = 2 * (kBarWidth - 1);
  const int step = FTicks++ % span;
  const int at = step < kBarWidth ? step : span - step;
  std::string bar(kBarWidth, ' ');
  bar[static_cast<size_t>(at)] = '#';
  FErr << "\r" << kProgressText << " [" << bar << "]" << std::flush;
}

}  // namespace qv::cli
