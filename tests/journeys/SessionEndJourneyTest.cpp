// The session ends (a log-out sends TERM) while the window asks "Save changes?": the
// program ends as the log-out asks, the question answered as Cancel and the changes
// discarded, and the configuration is written for the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QToolBar>
#include <csignal>
#include <unistd.h>

#include "app/window/MainWindow.h"
#include "app/window/SignalClose.h"
#include "app/window/StatusPanelsBar.h"
#include "journeys/JourneyDriver.h"

using qv::journeys::Journey;
using qv::journeys::RunJourney;

namespace {

// The time range panel of the status line, clicked.
void OpenTimeRange(Journey& j) {
  QWidget* panel = j.Read([&j]() -> QWidget* { return j.Window()->Status()->Panel(1); });
  j.ClickAt(panel, QPoint(10, 5));
}

}  // namespace

TEST(SessionEnd, TermWhileSaveChangesIsAskedEndsTheProgram) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    // As the program's main does before its event loop runs.
    j.Read([] { qv::app::CloseWindowsOnSignals(); });
    // A change: another time range.
    OpenTimeRange(j);
    j.WaitForDialog(QStringLiteral("Time range"));
    j.ClickField(QStringLiteral("start"));
    j.Retype(QStringLiteral("1950"));
    j.Press(QStringLiteral("Return"));
    j.WaitForNoDialog();
    j.WaitForTable();
    const QString config = j.Read([&j] { return j.Window()->Folders().ConfigFile; });
    QFile::remove(config);
    EXPECT_TRUE(j.Title().endsWith(QStringLiteral("*"))) << j.Title().toStdString();
    // New, from the tool bar, asks first.
    QWidget* newButton = j.Read([&j]() -> QWidget* {
      for (QToolBar* bar : j.Window()->findChildren<QToolBar*>())
        if (QWidget* button = bar->widgetForAction(j.Window()->Action(QStringLiteral("new")))) return button;
      return nullptr;
    });
    ASSERT_NE(newButton, nullptr);
    j.ClickAt(newButton, QPoint(8, 8));
    EXPECT_EQ(j.WaitForMessage(), QStringLiteral("Save changes to 'Untitled'?"));
    ::kill(::getpid(), SIGTERM);
    j.WaitFor([&j] { return !j.Window()->isVisible() && !QApplication::activeModalWidget(); },
              QStringLiteral("the window closed after TERM"));
    EXPECT_TRUE(QFileInfo::exists(config)) << config.toStdString();
  });
}
