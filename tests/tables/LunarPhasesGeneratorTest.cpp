#include <gtest/gtest.h>

#include <string>

#include "tables/GeneratorFixture.h"

namespace qv {
namespace {

class LunarPhasesGeneratorTest : public test::GeneratorFixture {
 protected:
  // One Table_06 row; longitude in degrees, distance in km.
  void Phase(int type, int lunation, double jd, double lonDeg, double km, double dJD = 0) {
    Exec("INSERT INTO Table_06 (Type, Lunation, JD, l, b, r, dJD) VALUES (?, ?, ?, ?, ?, ?, ?)",
         {std::int64_t{type}, std::int64_t{lunation}, jd, lonDeg * 1e4, -2.5e4, km, dJD});
  }

  // January to March 2000 (TD): a full moon before the first new moon, quarters,
  // two new moons and two full moons after them.
  void InsertPhases() {
    Exec("BEGIN");
    Phase(2, -1, 2451535.0, 95, 380000);  // full moon before the first new moon
    Phase(0, 0, 2451550.25, 285, 384400, 29.5);
    Phase(1, 0, 2451557.5, 15, 390000);  // first quarter: skipped
    Phase(2, 0, 2451565.25, 105, 400000);
    Phase(3, 0, 2451572.0, 195, 395000);  // last quarter: skipped
    Phase(0, 1, 2451579.75, 315, 360000, 29.6);
    Phase(2, 1, 2451594.75, 135, 405000);
    Exec("COMMIT");
  }
};

TEST_F(LunarPhasesGeneratorTest, RowsPairNewAndFullMoons) {
  InsertPhases();
  FEngine->SetTimeFmt(tfDate);
  FEngine->SetReferenceFrame(rfEcliptical);
  CalculateJD(ttLunarPhases, bcSun, 2451530.0, 2451600.0);

  EXPECT_EQ(FEngine->GetBody(), bcMoon);
  ASSERT_EQ(DataRows(), 2);
  EXPECT_EQ(Cell(0, 0), "0");
  EXPECT_EQ(Cell(0, 1), "1");
  EXPECT_EQ(Cell(1, 0), "2000-01-06  18:00:00");
  EXPECT_EQ(Cell(5, 0), "2000-01-21  18:00:00");  // the earlier full moon has no row
  EXPECT_EQ(Cell(4, 0), "384400");
  EXPECT_EQ(Cell(8, 1), "405000");
  EXPECT_EQ(Cell(9, 0), "29d 12:00:00");
  EXPECT_NEAR(Value(2, 0), 285.0, 1e-9);
  EXPECT_NEAR(Value(3, 0), -2.5, 1e-9);
  EXPECT_EQ(Column(2).GetDescription(), "New moon / Geocentric ecliptical longitude");
  EXPECT_EQ(Column(8).GetDescription(), "Full moon / Geocentric distance");
  EXPECT_EQ(Column(9).GetDescription(), "Synodic month (new moon - new moon)");
  EXPECT_EQ(Column(0).GetDescription(), "");
  for (int col : {2, 3, 4, 6, 7, 8, 9}) EXPECT_EQ(Grid().GetAlignment(col, 2), taRightJustify);
  for (int col : {0, 1, 5}) EXPECT_EQ(Grid().GetAlignment(col, 2), taLeftJustify);

  const TCellGrid& g = Grid();
  ASSERT_EQ(g.GetColCount(), 10);
  EXPECT_EQ(g.GetCell(0, 0), "Lunation");
  EXPECT_EQ(g.GetCell(1, 0), "New Moon");
  EXPECT_EQ(g.GetCell(5, 0), "Full Moon");
  EXPECT_EQ(g.GetCell(9, 0), "Synodic\r\nperiod");
  EXPECT_EQ(g.GetCell(6, 1), "Longitude");
  EXPECT_EQ(g.GetCell(8, 1), "Distance [km]");
}

TEST_F(LunarPhasesGeneratorTest, MoreFullMoonsThanNewMoonsLeaveNoHalfRow) {
  InsertPhases();
  CalculateJD(ttLunarPhases, bcMoon, 2451545.0, 2451570.0);  // one new, one full moon
  EXPECT_EQ(DataRows(), 1);
  CalculateJD(ttLunarPhases, bcMoon, 2451545.0, 2451590.0);  // two new moons, one full
  EXPECT_EQ(DataRows(), 1);
  EXPECT_EQ(Column(1).Count(), 2);
}

TEST_F(LunarPhasesGeneratorTest, FullMoonWithoutNewMoonGivesAnEmptyTable) {
  InsertPhases();
  CalculateJD(ttLunarPhases, bcMoon, 2451560.0, 2451570.0);  // ten days, one full moon
  EXPECT_EQ(DataRows(), 0);
  EXPECT_FALSE(FEngine->GetHasData());
  EXPECT_EQ(Column(5).Count(), 0);
}

// A phase type the catalogue does not know is damage: taken for a quarter it paired the
// new moon with a full moon of a later lunation.
TEST_F(LunarPhasesGeneratorTest, AnUnknownPhaseTypeIsDamage) {
  InsertPhases();
  Exec("UPDATE Table_06 SET Type = 7 WHERE JD = 2451565.25");
  try {
    CalculateJD(ttLunarPhases, bcMoon, 2451530.0, 2451600.0);
    FAIL() << "the table was made";
  } catch (const ECatalogueError& e) {
    EXPECT_NE(std::string(e.what()).find("is damaged: in row 4 of Table_06, the phase type is 7"), std::string::npos)
        << e.what();
  }
}

TEST_F(LunarPhasesGeneratorTest, EquatorialPositionsAndDayCaptions) {
  InsertPhases();
  FEngine->SetTimeSpanFmt(tsfDays);
  FEngine->SetAngleFmt(afDecimal);
  FEngine->SetMoonDistFmt(mdfRadii);
  CalculateJD(ttLunarPhases, bcMoon, 2451545.0, 2451600.0);
  EXPECT_EQ(Grid().GetCell(9, 0), "Synodic\r\nperiod [d]");
  EXPECT_EQ(Grid().GetCell(2, 1), "Right asc. [deg]");
  EXPECT_EQ(Grid().GetCell(3, 1), "Declination [deg]");
  EXPECT_EQ(Grid().GetCell(4, 1), "Distance [ER]");
  EXPECT_EQ(Column(2).GetDescription(), "New moon / Geocentric right ascension");
  EXPECT_EQ(Cell(9, 0), "29.50000");
  EXPECT_EQ(Cell(4, 0), "60.2682");
  // Ecliptic (285 deg, -2.5 deg) rotated by the obliquity of 2000 (Meeus 13.3, 13.4).
  EXPECT_NEAR(Value(2, 0), 286.5881, 1e-3);
  EXPECT_NEAR(Value(3, 0), -25.0796, 1e-3);
}

}  // namespace
}  // namespace qv
