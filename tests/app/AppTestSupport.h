#pragma once
// Support of the desktop program's wiring tests: a small catalogue (apsides, seasons
// and lunar phases of 1900..2000) built once with the program's own builder, a main
// window over it, and acting on modal windows as they show.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/program/MainWindowParts.h"
#include "app/window/AppFolders.h"
#include "app/window/MainWindow.h"
#include "catalogue/CatalogueBuilder.h"
#include "time/Calendars.h"

namespace qv::test {

// Builds the test catalogue in a temporary folder (once per test program).
inline QString TestCatalogue() {
  static const QString file = [] {
    const QString folder = QDir::tempPath() + QStringLiteral("/qv_app_tests_%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    TCatalogueBuildOptions options;
    options.FYearFrom = 1900;
    options.FYearTo = 2000;
    options.FTables = {"Table_04", "Table_05", "Table_06"};
    options.FOutput = (folder + QStringLiteral("/qvt.db")).toStdString();
    BuildCatalogue(options);
    return folder + QStringLiteral("/qvt.db");
  }();
  return file;
}

inline void RemoveTestCatalogue() { QDir(QFileInfo(TestCatalogue()).path()).removeRecursively(); }

// A main window over the test catalogue, shown, with the program's Delta T set up.
inline std::unique_ptr<app::MainWindow> MakeWindow() {
  QStandardPaths::setTestModeEnabled(true);
  app::AppFolders folders = app::SetUpFolders();
  folders.Catalogue = TestCatalogue();
  app::SetUpDeltaT(folders);
  auto window = app::OpenMainWindow(folders);
  window->show();
  window->ConnectCatalogue(folders.Catalogue);
  return window;
}

// Sets the table and calculates it without any question.
inline void Calculate(app::MainWindow& window, TTableType type, std::uint8_t body, double fromYear,
                      double toYear, int timeScale = kTimeScaleTD) {
  window.RunCalculation([&] {
    TTableEngine& engine = window.Engine();
    engine.SetTableType(type);
    engine.SetBody(body);
    engine.SetJDStart(static_cast<double>(EpochToJD(fromYear)));
    engine.SetJDStop(static_cast<double>(EpochToJD(toYear)));
    engine.SetTimeScale(timeScale);
    engine.CalculateTable();
    return true;
  });
}

// Runs `act` on the next modal window of type W as soon as it shows (polling, since
// the modal window runs its own event loop). Gives up after `timeoutMs`.
template <typename W>
void OnModal(std::function<void(W*)> act, int timeoutMs = 5000) {
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, act, timeoutMs] {
    W* widget = qobject_cast<W*>(QApplication::activeModalWidget());
    const bool ready = widget && widget->isVisible();
    if (!ready && clock->elapsed() < timeoutMs) return;
    timer->stop();
    timer->deleteLater();
    delete clock;
    if (ready) act(widget);
  });
  timer->start(10);
}

// The text of the message box that shows next, answered with `button`.
inline void AnswerNextMessage(QString* text, QMessageBox::StandardButton button = QMessageBox::Ok) {
  OnModal<QMessageBox>([text, button](QMessageBox* box) {
    if (text) *text = box->text();
    if (QAbstractButton* b = box->button(button)) b->click();
    else box->close();
  });
}

}  // namespace qv::test
