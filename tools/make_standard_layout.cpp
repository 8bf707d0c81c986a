// Writes data/standard.lyt, the default window layout the program falls back to when a
// document's layout does not restore: the main window as it first opens (table panel,
// chart panel hidden, toolbar at the top), saved with QMainWindow::saveState.
// Built as quorvane-standard-layout; run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/quorvane-standard-layout data/standard.lyt
#include <QApplication>
#include <QStandardPaths>
#include <cstdio>
#include <exception>

#include "app/program/MainWindowParts.h"
#include "app/window/AppFolders.h"
#include "app/window/MainWindow.h"
#include "documents/DocumentFiles.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: quorvane-standard-layout FILE\n");
    return 2;
  }
  // Nothing of the user's configuration is read or written.
  QStandardPaths::setTestModeEnabled(true);
  const auto openedWindow = qv::app::OpenMainWindow(qv::app::SetUpFolders());
  qv::app::MainWindow& window = *openedWindow;
  window.show();
  QApplication::processEvents();
  try {
    qv::WriteLayoutFile(argv[1], window.saveState().toBase64().toStdString());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
