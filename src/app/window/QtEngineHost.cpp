#include "app/window/QtEngineHost.h"

#include <QApplication>
#include <QMessageBox>

#include "app/window/ProgressWindow.h"
#include "app/window/SignalClose.h"

namespace qv::app {

QtEngineHost::QtEngineHost(QWidget* window) : FWindow(window), FProgress(new ProgressWindow(window)) {}

QtEngineHost::~QtEngineHost() = default;  // the progress window belongs to the main window

bool QtEngineHost::Ask(const std::string& question) {
  return QMessageBox::question(FWindow, QApplication::applicationName(), MessageText(question),
                               QMessageBox::Yes | QMessageBox::No) != QMessageBox::No;
}

void QtEngineHost::ShowMessage(const std::string& text) {
  QMessageBox::information(FWindow, QApplication::applicationName(), MessageText(text));
}

void QtEngineHost::Progress(bool visible) {
  if (visible)
    FProgress->ShowCentred();
  else
    FProgress->hide();
}

void QtEngineHost::ProcessEvents() {
  // Until the progress window shows, input waits in the queue: nothing may start a
  // second calculation or act on the half-written table. Once it shows, it is modal
  // and only its Cancel reaches the program.
  const bool visible = FProgress->isVisible();
  QApplication::processEvents(visible ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  // A signal that ends the session cancels the calculation, so the window can close.
  if (QuitRequested()) throw ECalculationCancelled();
  if (visible && FProgress->CancelRequested()) {
    FProgress->ClearCancel();
    throw ECalculationCancelled();
  }
}

void QtEngineHost::StatusChanged() {
  if (OnStatusChanged) OnStatusChanged();
}

void QtEngineHost::ChartCleared() {
  if (OnChartCleared) OnChartCleared();
}

void QtEngineHost::ChartRebuild() {
  if (OnChartRebuild) OnChartRebuild();
}

}  // namespace qv::app
