// A table that reaches beyond the years of the catalogue: the window says so under the
// table instead of showing a shorter table as if it were whole, and a table within them
// says nothing of it.
#include <gtest/gtest.h>

#include <QStatusBar>

#include "app/window/MainWindow.h"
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

TEST(CatalogueCoverage, ATimeRangeBeyondTheCatalogueIsSaid) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    const auto message = [&j] { return j.Read([&j] { return j.Window()->statusBar()->currentMessage(); }); };
    EXPECT_TRUE(message().isEmpty()) << message().toStdString();
    OpenTimeRange(j);
    j.WaitForDialog(QStringLiteral("Time range"));
    j.ClickField(QStringLiteral("start"));
    j.Retype(QStringLiteral("1850"));
    j.ClickField(QStringLiteral("stop"));
    j.Retype(QStringLiteral("1950"));
    j.Press(QStringLiteral("Return"));
    j.WaitForNoDialog();
    j.WaitFor([&j] { return !j.Window()->statusBar()->currentMessage().isEmpty(); },
              QStringLiteral("a message under the table"));
    EXPECT_TRUE(message().startsWith(
        QStringLiteral("The catalogue holds the years 1900 to 2100 only; this table asks for 1850 to 1950")))
        << message().toStdString();
    EXPECT_EQ(j.Cell(0, 0), QStringLiteral("1900"));  // what the catalogue holds is shown
    // Back within its years: the message goes.
    OpenTimeRange(j);
    j.WaitForDialog(QStringLiteral("Time range"));
    j.ClickField(QStringLiteral("start"));
    j.Retype(QStringLiteral("1950"));
    j.Press(QStringLiteral("Return"));
    j.WaitForNoDialog();
    j.WaitFor([&j] { return j.Window()->statusBar()->currentMessage().isEmpty(); }, QStringLiteral("the message gone"));
  });
}
