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
