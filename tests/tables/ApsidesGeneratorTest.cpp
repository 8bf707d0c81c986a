#include <gtest/gtest.h>

#include <string>

#include "tables/ApsidesGenerator.h"
#include "tables/GeneratorFixture.h"

namespace qv {
namespace {

class ApsidesGeneratorTest : public test::GeneratorFixture {
 protected:
  // One Table_04 row: longitude and latitude in degrees (stored x 10^4), the J2000
  // longitude one degree more, r as stored.
  void Event(int body, const char* type, double jd, double lonDeg, double r, double dJD = 0) {
    Exec("INSERT INTO Table_04 (BODY, Type, JD, l, b, l_J2000, b_J2000, r, dJD) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {std::int64_t{body}, std::string(type), jd, lonDeg * 1e4, 1.5e4, (lonDeg + 1) * 1e4, 1.5e4,
          r, dJD});
  }

  // A month of the Moon: three perigees in the range, a fourth after it; ascending
  // nodes two by two before the second and third perigee; one descending node a row.
  void InsertMoon() {
    Exec("BEGIN");
    Event(bcMoon, "N", 2451545.0, 10, 25695.553, 27.2);  // before the first perigee: not read
    Event(bcMoon, "P", 2451550.0, 20, 356400, 27.55);
    Event(bcMoon, "N", 2451552.0, 30, 25695.553, 27.21);
    Event(bcMoon, "N", 2451560.0, 40, 25695.553, 27.22);
    Event(bcMoon, "D", 2451561.0, 50, 25695.553);
    Event(bcMoon, "A", 2451564.0, 60, 406700);
    Event(bcMoon, "N", 2451576.0, 70, 25695.553, 27.23);
    Event(bcMoon, "P", 2451577.55, 80, 357000, 27.56);
    Event(bcMoon, "D", 2451590.0, 90, 25695.553);
    Event(bcMoon, "A", 2451591.0, 100, 406000);
    Event(bcMoon, "N", 2451600.0, 110, 25695.553, 27.24);
    Event(bcMoon, "P", 2451605.1, 120, 358000, 27.57);
    Event(bcMoon, "A", 2451618.0, 130, 405000);       // after the range, still read
    Event(bcMoon, "D", 2451620.0, 140, 25695.553);     // into the last row
    Event(bcMoon, "P", 2451632.65, 150, 359000, 27.5);  // first perigee after the range
    Event(bcMoon, "D", 2451645.0, 160, 25695.553);     // not read
    Event(bcJupiter, "P", 2451560.0, 15, 49500000, 4332.6);  // another body
    Exec("COMMIT");
  }
};

TEST_F(ApsidesGeneratorTest, MoonNodesArePlacedByTime) {
  InsertMoon();
  FEngine->SetTimeFmt(tfBoth);
  CalculateJD(ttPeriapsisAndApoapsis, bcMoon, 2451549.0, 2451610.0);

  ASSERT_EQ(DataRows(), 3);
  ASSERT_EQ(Grid().GetColCount(), 18);
  // The aphelion after the last perigee of the range is read; the perigee after it not.
  EXPECT_EQ(Column(4).Count(), 3);
  EXPECT_EQ(Column(0).Count(), 3);
  EXPECT_EQ(Column(9).Count(), 4);
  EXPECT_EQ(Column(13).Count(), 3);

  // Row 0 holds the first two ascending nodes; the third waits for row 1, which then
  // holds the third and fourth.
  const std::string n1 = FEngine->TimeCellText(9, 0), n2 = FEngine->TimeCellText(9, 1);
  EXPECT_EQ(n1.substr(0, 20), "2000-01-08  12:00:00");
  EXPECT_EQ(Cell(9, 0), n1 + "\r\n" + n2);
  const std::string l1 = FEngine->CellText(10, 0, false), l2 = FEngine->CellText(10, 1, false);
  EXPECT_EQ(Cell(10, 0), l1 + "\r\n\r\n" + l2);  // one-line values line up with the dates
  EXPECT_EQ(Cell(17, 0), FEngine->CellText(17, 0, false) + "\r\n\r\n" + FEngine->CellText(17, 1, false));
  EXPECT_EQ(Cell(9, 1), FEngine->TimeCellText(9, 2) + "\r\n" + FEngine->TimeCellText(9, 3));
  EXPECT_EQ(Cell(9, 2), "");
  EXPECT_EQ(Grid().GetRowHeight(2), 60);
  EXPECT_EQ(Grid().GetRowHeight(3), 60);
  EXPECT_EQ(Grid().GetRowHeight(4), 33);

  // One descending node a row; the last row takes the node after the range.
  EXPECT_EQ(Cell(13, 0), FEngine->TimeCellText(13, 0));
  EXPECT_EQ(Cell(13, 2), FEngine->TimeCellText(13, 2));
  EXPECT_NEAR(Value(13, 2), 2451620.0, 1e-9);

  // Perigee distances are kilometres, node distances 10^-7 AU; both shown in km.
  EXPECT_EQ(Cell(3, 0), "356400");
  EXPECT_EQ(Cell(12, 2), "");
  EXPECT_EQ(FEngine->CellText(12, 0, false), "384400");
  EXPECT_EQ(Cell(7, 2), "405000");
  EXPECT_EQ(Grid().GetAlignment(12, 2), taRightJustify);
  EXPECT_EQ(Grid().GetAlignment(9, 2), taLeftJustify);
}

TEST_F(ApsidesGeneratorTest, OneLineInstantsStackWithoutBlankLines) {
  InsertMoon();
  FEngine->SetTimeFmt(tfDate);
  CalculateJD(ttPeriapsisAndApoapsis, bcMoon, 2451549.0, 2451610.0);
  EXPECT_EQ(Cell(10, 0), FEngine->CellText(10, 0, false) + "\r\n" + FEngine->CellText(10, 1, false));
  EXPECT_EQ(Cell(9, 0), "2000-01-08  12:00:00\r\n2000-01-16  12:00:00");
  EXPECT_EQ(Grid().GetRowHeight(2), 34);
}

TEST_F(ApsidesGeneratorTest, MoonCaptionsAndDescriptions) {
  InsertMoon();
  FEngine->SetAngleFmt(afDecimal);
  FEngine->SetTimeSpanFmt(tsfDays);
  CalculateJD(ttPeriapsisAndApoapsis, bcMoon, 2451549.0, 2451610.0);
  const TCellGrid& g = Grid();
  EXPECT_EQ(g.GetCell(0, 0), "Perigee");
  EXPECT_EQ(g.GetCell(4, 0), "Apogee");
  EXPECT_EQ(g.GetCell(8, 0), "Anomalistic\r\nmonth [d]");
  EXPECT_EQ(g.GetCell(9, 0), "Ascending node");
  EXPECT_EQ(g.GetCell(13, 0), "Descending node");
  EXPECT_EQ(g.GetCell(17, 0), "Draconic\r\nmonth [d]");
  EXPECT_EQ(g.GetCell(0, 1), "Date / JD");
  EXPECT_EQ(g.GetCell(1, 1), "Right asc. [deg]");
  EXPECT_EQ(g.GetCell(2, 1), "Declination [deg]");
  EXPECT_EQ(g.GetCell(3, 1), "Distance [km]");
  EXPECT_EQ(Column(0).GetDescription(), "Moon / Passage of perigee");
  EXPECT_EQ(Column(1).GetDescription(), "Moon / Perigee / Geocentric right ascension");
  EXPECT_EQ(Column(8).GetDescription(), "Moon / Anomalistic month (perigee - perigee)");
  EXPECT_EQ(Column(16).GetDescription(), "Moon / Descending node / Geocentric distance");
  EXPECT_EQ(Column(17).GetDescription(), "Moon / Draconic month (node-node)");
  EXPECT_EQ(Column(1).GetQuantity(), qtyRA);
  EXPECT_EQ(FEngine->TableTitle(), "Moon in perigee, apogee, and nodes");
  EXPECT_TRUE(FEngine->GetPlotableCols().test(17));
}

TEST_F(ApsidesGeneratorTest, EarthHasNineColumnsAndNoNodes) {
  Exec("BEGIN");
  Event(bcEarth, "P", 2451547.0, 102, 9832900, 365.26);
  Event(bcEarth, "N", 2451600.0, 180, 10000000, 365.2);
  Event(bcEarth, "A", 2451730.0, 282, 10167000);
  Event(bcEarth, "P", 2451913.0, 102, 9832800, 365.25);
  Exec("COMMIT");
  FEngine->SetReferenceFrame(rfEcliptical);
  CalculateJD(ttPeriapsisAndApoapsis, bcSun, 2451545.0, 2451800.0);  // the Sun is not allowed

  EXPECT_EQ(FEngine->GetBody(), bcEarth);
  ASSERT_EQ(Grid().GetColCount(), 9);
  EXPECT_EQ(FEngine->DataTable().Count(), 9);
  EXPECT_EQ(FEngine->DataTable().SeriesByID(9), nullptr);
  EXPECT_EQ(Grid().GetCell(0, 0), "Perihelion");
  EXPECT_EQ(Grid().GetCell(8, 0), "Anomalistic\r\nyear");
  EXPECT_EQ(Grid().GetCell(1, 1), "Longitude");
  EXPECT_EQ(Grid().GetCell(3, 1), "Distance [AU]");
  EXPECT_EQ(Column(1).GetDescription(), "Earth / Perihelion / Heliocentric ecliptical longitude");
  EXPECT_EQ(Column(8).GetDescription(), "Earth / Anomalistic period");
  ASSERT_EQ(DataRows(), 1);
  EXPECT_EQ(Cell(3, 0), "0.9832900");
  EXPECT_EQ(Cell(7, 0), "1.0167000");
  EXPECT_EQ(Cell(0, 0), "2000-01-03  12:00\r\n2451547.000");
  EXPECT_FALSE(FEngine->GetPlotableCols().test(10));
  EXPECT_EQ(FEngine->TableTitle(), "Earth in perihelion and aphelion");
}

TEST_F(ApsidesGeneratorTest, TimePrecisionDependsOnTheBody) {
  struct Case {
    std::uint8_t body;
    std::string instant;
  };
  const Case cases[] = {
      {bcSaturn, "2000-01-03"},
      {bcUranus, "2000-01-03"},
      {bcMars, "2000-01-03 14h"},
      {bcJupiter, "2000-01-03 14h"},
      {bcVenus, "2000-01-03  13:45"},
      {bcMoon, "2000-01-03  13:45:20"},
  };
  Exec("BEGIN");
  for (const Case& c : cases) Event(c.body, "P", 2451546.5 + (13.0 + 45.0 / 60 + 20.0 / 3600) / 24, 0, 1e7, 100);
  Exec("COMMIT");
  FEngine->SetTimeFmt(tfDate);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.body));
    CalculateJD(ttPeriapsisAndApoapsis, c.body, 2451545.0, 2451600.0);
    EXPECT_EQ(TApsidesGenerator::TimePrecision(c.body), Column(8).GetPrecision());
    ASSERT_EQ(DataRows(), 1);
    EXPECT_EQ(Cell(0, 0), c.instant);
  }
}

TEST_F(ApsidesGeneratorTest, EquinoxChoosesTheStoredLongitudes) {
  Exec("BEGIN");
  Event(bcMars, "P", 2451600.0, 336, 13814000, 687.0);
  Exec("COMMIT");
  FEngine->SetReferenceFrame(rfEcliptical);
  FEngine->SetEquinox(eqJ2000);
  CalculateJD(ttPeriapsisAndApoapsis, bcMars, 2451545.0, 2451700.0);
  EXPECT_NEAR(Value(1, 0), 337.0, 1e-9);
  EXPECT_NEAR(Value(2, 0), 1.5, 1e-9);
  EXPECT_NEAR(Value(3, 0), 1.3814, 1e-12);
  FEngine->SetEquinox(eqOfDate);
  FEngine->CalculateTable();
  EXPECT_NEAR(Value(1, 0), 336.0, 1e-9);
}

TEST_F(ApsidesGeneratorTest, NoPerihelionGivesAnEmptyTable) {
  Exec("BEGIN");
  Event(bcVenus, "A", 2451560.0, 0, 7200000);
  Event(bcVenus, "N", 2451570.0, 0, 7200000, 224.0);
  Exec("COMMIT");
  CalculateJD(ttPeriapsisAndApoapsis, bcVenus, 2451545.0, 2451600.0);
  EXPECT_EQ(DataRows(), 0);
  EXPECT_FALSE(FEngine->GetHasData());
  EXPECT_EQ(FEngine->DataTable().SeriesByID(4)->Count(), 0);
}

}  // namespace
}  // namespace qv
