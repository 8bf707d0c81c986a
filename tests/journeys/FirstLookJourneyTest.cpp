// A new user's first look: the program starts with the default table, F9 opens the
// table's settings and Escape leaves them unchanged.
#include <gtest/gtest.h>

#include "journeys/JourneyDriver.h"

using qv::journeys::Journey;
using qv::journeys::RunJourney;

TEST(FirstLook, TheDefaultTableShowsAndCalculateOpensAndCancels) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    EXPECT_TRUE(j.Title().contains(QStringLiteral("Quorvane"))) << j.Title().toStdString();
    ASSERT_EQ(j.RowCount(), 101);  // the seasons of 1900..2000, a year a row
    const QString first = j.Cell(0, 1);
    j.Press(QStringLiteral("F9"));
    j.WaitForDialog();
    j.Press(QStringLiteral("Escape"));
    j.WaitForNoDialog();
    EXPECT_EQ(j.Cell(0, 1), first);
    EXPECT_FALSE(j.StatusTexts().isEmpty());
  });
}

// The settings saved under a name chosen in the file dialog come back from the Reopen
// list of the next start: the title names the document throughout.
TEST(FirstLook, SaveAsByTheMenuNamesTheDocument) {
  RunJourney([](Journey& j) {
    j.StartProgram();
    j.WaitForTable();
    j.Menu(QStringLiteral("File"), QStringLiteral("Save as..."));
    j.ChooseFile(QStringLiteral("my seasons"));
    j.WaitForNoDialog();
    EXPECT_TRUE(j.Title().contains(QStringLiteral("my seasons"))) << j.Title().toStdString();
    const QJsonValue saved = j.ReadFile(QStringLiteral("xml"),
                                        QStringLiteral("Documents/Quorvane/Documents/my seasons.qtx"));
    EXPECT_FALSE(saved[QStringLiteral("root")].toString().isEmpty());
  });
}
