#pragma once
// What the table engine needs from the program around it: questions, messages, the
// progress window and letting pending user-interface events run. The desktop window
// and the command-line program each implement it.
#include <stdexcept>
#include <string>

namespace qv {

// Text of the progress window (it shows no percentage).
inline constexpr const char* kProgressText = "Calculating. Please wait.";

// Raised by a host's ProcessEvents when the user pressed Cancel in the progress window;
// the engine then puts the previous table back and passes it on.
class ECalculationCancelled : public std::runtime_error {
 public:
  ECalculationCancelled() : std::runtime_error("Calculation cancelled.") {}
};

class TEngineHost {
 public:
  virtual ~TEngineHost() = default;

  // A question with the answers Yes and No; true for Yes.
  virtual bool Ask(const std::string& question) = 0;
  // A message to the user.
  virtual void ShowMessage(const std::string& text) = 0;
  // Shows (true) or frees (false) the progress window with kProgressText.
  virtual void Progress(bool visible) = 0;
  // Lets pending user-interface events run once; may raise ECalculationCancelled.
  virtual void ProcessEvents() = 0;

  // The status line and the command availability may have changed.
  virtual void StatusChanged() {}
  // The chart is to be cleared (no curve, caption "Chart: (no data)").
  virtual void ChartCleared() {}
  // The chart is to be rebuilt from the chosen columns of the new table.
  virtual void ChartRebuild() {}
};

// A host without a user interface: answers every question with a fixed answer and
// keeps the messages (the command line answers the size question from its flag).
class TBatchEngineHost : public TEngineHost {
 public:
  explicit TBatchEngineHost(bool answerYes) : FAnswerYes(answerYes) {}
  bool Ask(const std::string& question) override {
    FLastQuestion = question;
    return FAnswerYes;
  }
  void ShowMessage(const std::string& text) override { FMessages += text + "\n"; }
  void Progress(bool) override {}
  void ProcessEvents() override {}

  const std::string& LastQuestion() const { return FLastQuestion; }
  const std::string& Messages() const { return FMessages; }

 private:
  bool FAnswerYes;
  std::string FLastQuestion;
  std::string FMessages;
};

}  // namespace qv
