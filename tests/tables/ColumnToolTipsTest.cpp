// The header tooltips name the values behind each grid column: the same column in most
// tables, two values or none in the canons' combined and text columns.
#include <gtest/gtest.h>

#include <utility>

#include "tables/ColumnToolTips.h"
#include "tables/GeneratorFixture.h"

namespace qv {
namespace {

class ColumnToolTipsTest : public test::GeneratorFixture {};

TEST_F(ColumnToolTipsTest, SeasonsColumnsSayWhatAndInWhichUnit) {
  InsertSeasons(2000, 2002);
  Calculate(ttEquinoxesAndSolstices, bcSun, 2000, 2002);
  const TDataTable& table = FEngine->DataTable();
  EXPECT_EQ(GridColumnToolTip(ttEquinoxesAndSolstices, table, 4),
            "Duration of spring\nUnit: days (shown as days, hours, minutes and seconds, or as decimal days)");
  EXPECT_EQ(GridColumnToolTip(ttEquinoxesAndSolstices, table, 3),
            "Instant of spring equinox\nUnit: date and time in the table's time scale, with the Julian day");
  EXPECT_EQ(GridColumnToolTip(ttEquinoxesAndSolstices, table, 1), "Precession to J2000\nUnit: degrees");
  EXPECT_EQ(GridColumnToolTip(ttEquinoxesAndSolstices, table, 11), "");  // no such column
  EXPECT_EQ(GridColumnToolTip(ttEquinoxesAndSolstices, table, -1), "");
}

TEST_F(ColumnToolTipsTest, CanonColumnsShowEveryValueTheyCombine) {
  Calculate(tt5MCSE, bcSun, 1990, 2000);  // no rows needed: the columns are defined
  const TDataTable& table = FEngine->DataTable();
  const std::string location = GridColumnToolTip(tt5MCSE, table, 8);
  EXPECT_EQ(location,
            "Five Millennium Canon of Solar Eclipses / Latitude (greatest eclipse)\n"
            "Five Millennium Canon of Solar Eclipses / Longitude (greatest eclipse)");
  // "Sun (az,alt)": azimuth first, as the cell shows it.
  EXPECT_EQ(GridColumnToolTip(tt5MCSE, table, 9).rfind("Five Millennium Canon of Solar Eclipses / Sun's azimuth", 0), 0u);
  EXPECT_NE(GridColumnToolTip(tt5MCSE, table, 10).find("Width of the path"), std::string::npos);
  EXPECT_EQ(GridColumnToolTip(tt5MCSE, table, 12), "");  // the remark is text only
  EXPECT_EQ(GridColumnDataIDs(tt5MCLE, 12), (std::vector<int>{12, 13}));
  EXPECT_TRUE(GridColumnDataIDs(tt5MCLE, 13).empty());
  EXPECT_EQ(GridColumnDataIDs(ttSE, 13), (std::vector<int>{13}));
}

TEST_F(ColumnToolTipsTest, PhenomenaSayWhyAnEventOfTheLastRowLiesAfterTheRange) {
  for (const auto& [type, body] : {std::pair{ttConjunctionsAndOppositions, bcMars},
                                   std::pair{ttConjunctionsAndElongations, bcVenus}}) {
    Calculate(type, body, 2000, 2050);  // the columns are defined without rows
    const TDataTable& table = FEngine->DataTable();
    const std::string conjunction = GridColumnToolTip(type, table, 0);
    const std::string later = GridColumnToolTip(type, table, 9);
    EXPECT_EQ(conjunction.find("after the range's end"), std::string::npos) << conjunction;
    EXPECT_NE(later.find("an event of the last row may lie after the range's end"), std::string::npos) << later;
  }
}

}  // namespace
}  // namespace qv
