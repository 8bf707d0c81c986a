#pragma once
// The table engine's host in the desktop program: questions and messages as message
// boxes, the progress window with Cancel, and pending events run while a calculation
// lets them. Cancel reaches the engine as ECalculationCancelled out of ProcessEvents.
#include <QString>
#include <functional>

#include "app/common/MessageText.h"
#include "tables/EngineHost.h"

class QWidget;

namespace qv::app {

class ProgressWindow;

class QtEngineHost : public TEngineHost {
 public:
  explicit QtEngineHost(QWidget* window);
  ~QtEngineHost() override;

  bool Ask(const std::string& question) override;
  void ShowMessage(const std::string& text) override;
  void Progress(bool visible) override;
  void ProcessEvents() override;
  void StatusChanged() override;
  void ChartCleared() override;
  void ChartRebuild() override;

  // What the window does when the engine reports these.
  std::function<void()> OnStatusChanged;
  std::function<void()> OnChartCleared;
  std::function<void()> OnChartRebuild;

  ProgressWindow* Window() const { return FProgress; }

 private:
  QWidget* FWindow;
  ProgressWindow* FProgress;
};

}  // namespace qv::app
