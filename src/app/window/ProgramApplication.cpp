/*
 * Every event delivery runs inside a try block, so an exception escaping a handler appears in a
 * critical message box over the active window and the event loop keeps running.
 */
#include "app/window/ProgramApplication.h"

#include <QMessageBox>
#include <exception>

#include "app/window/QtEngineHost.h"

namespace qv::app {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    QMessageBox::critical(activeWindow(), applicationName(), MessageText(e.what()));
  } catch (...) {
    QMessageBox::critical(activeWindow(), applicationName(), tr("Unexpected error."));
  }
  // Reached only after an exception was shown; false reports the event as not handled.
  return false;
}

}  // namespace qv::app
