// An observer plans the year's dark nights: the twilight table chosen in the table's
// settings, the dark time without the Moon charted over the year, the table exported to
// CSV and read back.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QJsonArray>

#include "app/window/MainWindow.h"
#include "journeys/JourneyDriver.h"

using qv::journeys::Journey;
using qv::journeys::RunJourney;

TEST(Twilight, AYearOfDarkNightsIsChartedAndExported) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    // F9, the last table type of the list, OK.
    j.Press(QStringLiteral("F9"));
    j.WaitForDialog(QStringLiteral("Table type"));
    j.Press(QStringLiteral("End"));
    j.Press(QStringLiteral("Return"));
    j.WaitForNoDialog();
    j.WaitForTable();
    const QString table = j.Read([&j] { return j.Window()->TableDock()->windowTitle(); });
    EXPECT_TRUE(table.startsWith(QStringLiteral("Twilight and dark sky"))) << table.toStdString();
    // A rise and set or twilight table starts with twelve months from the current one.
    EXPECT_GE(j.RowCount(), 365);
    const int dark = j.ColumnOf(QStringLiteral("Length"));
    ASSERT_GT(dark, 0);
    EXPECT_EQ(j.Header(dark, 0), QStringLiteral("Dark without Moon"));
    // To the dark time's column, then Create diagram.
    j.Press(QStringLiteral("Home"));
    j.Press(QStringLiteral("Right"), dark);
    j.Press(QStringLiteral("F7"));
    j.WaitFor([&j] { return j.Window()->ChartDock()->windowTitle().contains(QStringLiteral("Dark without Moon")); },
              QStringLiteral("the chart of the dark time"));

    j.Menu(QStringLiteral("File"), QStringLiteral("Export..."));
    j.ChooseFile(QStringLiteral("dark nights"), QStringLiteral("Comma Separated"));
    // The export says where the file went.
    EXPECT_TRUE(j.WaitForMessage(30000).contains(QStringLiteral("dark nights.csv")));
    j.Press(QStringLiteral("Return"));
    j.WaitForNoDialog();
    const QJsonArray rows =
        j.ReadFile(QStringLiteral("csv"), QStringLiteral("Documents/Quorvane/Export/dark nights.csv"))
            [QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), j.RowCount() + 2);  // both header rows, then a row a night
    EXPECT_EQ(rows[1].toArray()[dark].toString(), QStringLiteral("Length"));
    for (int row : {0, 100, 200})
      for (int col : {0, 1, dark, dark + 1})
        EXPECT_EQ(rows[row + 2].toArray()[col].toString(), j.Cell(row, col).trimmed()) << row << ", " << col;
  });
}
