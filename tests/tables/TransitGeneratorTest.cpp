// Transit tables, geocentric and local, over the transit elements of the Venus transit of
// 2012 June 5/6 and the grazing Mercury transit of 1937 May 11 (tests/eclipses), checked
// against NASA's transit catalogues (Espenak: geocentric contacts in UT to the minute).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eclipses/TransitFixtures.h"
#include "tables/EclipseGeneratorFixture.h"

namespace qv {
namespace {

constexpr double kMinute = 1.0 / 1440.0;

class TransitTableTest : public test::EclipseGeneratorFixture {
 protected:
  void SetUp() override {
    EclipseGeneratorFixture::SetUp();
    InsertRecord("Table_13", test::Venus2012Jun6());
    InsertRecord("Table_13", test::Mercury1937May11());
    FEngine->SetTimeFmt(tfDate);
  }
};

// NASA: 2012 Jun 5/6, contacts 22:09, 22:27, greatest 01:29, 04:32, 04:49 UT, least
// distance 554.4".
TEST_F(TransitTableTest, GeocentricVenusTransitMatchesNasa) {
  FEngine->SetTimeScale(kTimeScaleUT);
  Calculate(ttGT, bcVenus, 2012, 2013);
  ASSERT_EQ(DataRows(), 1);
  const double jun5 = 2456083.5;  // 2012 June 5, 0h UT
  const double nasa[5] = {jun5 + (22 + 9 / 60.0) / 24, jun5 + (22 + 27 / 60.0) / 24,
                          jun5 + (25 + 29 / 60.0) / 24, jun5 + (28 + 32 / 60.0) / 24,
                          jun5 + (28 + 49 / 60.0) / 24};
  const int ids[5] = {1, 3, 5, 7, 9};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(Value(ids[i], 0), nasa[i], kMinute) << "contact " << i;
  EXPECT_NEAR(Value(6, 0) * 3600, 554.4, 1.0);
  EXPECT_EQ(Cell(0, 0), "2012-06-06");
  EXPECT_EQ(Cell(13, 0), "A");
  EXPECT_EQ(Cell(6, 0), "554.4");
  EXPECT_EQ(Column(12).GetDescription(), "Venus / Transit / Apparent semidiameter of Venus");
  EXPECT_EQ(Column(1).GetDescription(),
            "Venus / Transit (geocentric phase) / Instant of first contact (ingress, exterior contact)");
  const TCellGrid& g = Grid();
  EXPECT_EQ(g.GetCell(12, 1), "Venus");
  EXPECT_EQ(g.GetCell(11, 0), "Semidiameters [\"]");
  EXPECT_EQ(g.GetCell(6, 1), "Dist. [\"]");
  EXPECT_EQ(g.GetCell(2, 1), "PA [deg]");
  for (int col : {2, 4, 6, 8, 10, 11, 12}) EXPECT_EQ(g.GetAlignment(col, 2), taRightJustify) << col;
}

// NASA: 1937 May 11, 08:53, no interior contacts, greatest 08:59, 09:06 UT, 955.5".
TEST_F(TransitTableTest, GrazingMercuryTransitShowsNoInteriorContacts) {
  for (std::int32_t scale : {kTimeScaleTD, kTimeScaleUT}) {
    FEngine->SetTimeScale(scale);
    Calculate(ttGT, bcSun, 1937, 1938);  // the Sun is no body of the table: Mercury
    EXPECT_EQ(FEngine->GetBody(), bcMercury);
    ASSERT_EQ(DataRows(), 1);
    for (int col : {3, 4, 7, 8}) EXPECT_EQ(Cell(col, 0), " - ") << col;
    for (int col : {1, 2, 9, 10}) EXPECT_NE(Cell(col, 0), " - ") << col;
  }
  const double may11 = 2428664.5;  // 1937 May 11, 0h UT
  EXPECT_NEAR(Value(1, 0), may11 + (8 + 53 / 60.0) / 24, kMinute);
  EXPECT_NEAR(Value(5, 0), may11 + (8 + 59 / 60.0) / 24, kMinute);
  EXPECT_NEAR(Value(9, 0), may11 + (9 + 6 / 60.0) / 24, kMinute);
  EXPECT_NEAR(Value(6, 0) * 3600, 955.5, 1.0);
}

TEST_F(TransitTableTest, TransitWithoutContactsStillGivesARow) {
  test::FakeCatalogueRecord miss = test::Venus2012Jun6();
  miss.Set("JD0", 2456084.5 + 3 * 243.0);  // in another year
  miss.Set("Y0", 2000.0);                  // far north of the Sun's disc
  InsertRecord("Table_13", miss);
  FEngine->SetTimeScale(kTimeScaleUT);
  Calculate(ttGT, bcVenus, 2013, 2015);
  ASSERT_EQ(DataRows(), 1);
  for (int col : {1, 2, 3, 4, 7, 8, 9, 10}) EXPECT_EQ(Cell(col, 0), " - ") << col;
  EXPECT_NE(Cell(5, 0), " - ");
}

// Sydney saw the whole transit of 2012 in daytime (22:15 to 04:5x UT is 8:15 to 14:5x
// local time); Buenos Aires none of it (7 pm to 2 am local time).
TEST_F(TransitTableTest, LocalTransitOnlyWhereTheSunIsUp) {
  Place("Sydney", 151.21, -33.87);
  FEngine->SetTimeScale(kTimeScaleTD);
  Calculate(ttTT, bcVenus, 2012, 2013);
  EXPECT_EQ(FEngine->GetSettings().TimeScale, kTimeScaleUT);
  ASSERT_EQ(DataRows(), 1);
  EXPECT_NEAR(Value(2, 0), 2456083.5 + (22 + 16 / 60.0) / 24, 3 * kMinute);  // topocentric
  for (int alt : {3, 5, 7, 10, 12}) EXPECT_GT(Value(alt, 0), 0) << alt;
  const TTableColors& colors = FEngine->GetColors();
  for (int col = 2; col <= 12; ++col) EXPECT_EQ(Grid().GetFontColor(col, 2), colors[3]) << col;
  EXPECT_EQ(Cell(15, 0), "A");
  EXPECT_EQ(Column(0).GetDescription(), "Date");
  EXPECT_EQ(Column(8).GetDescription(), "Venus / Local circumstances of transits / Least angular distance");

  Place("Buenos Aires", -58.38, -34.60);
  Calculate(ttTT, bcVenus, 2012, 2013);
  EXPECT_EQ(DataRows(), 0);
  EXPECT_FALSE(FEngine->GetHasData());
}

// Seen from Johannesburg the grazing transit of 1937 happened in the morning with the Sun
// high: a row, without interior contacts.
TEST_F(TransitTableTest, LocalGrazingTransitAndHeader) {
  Place("Johannesburg", 28.05, -26.20);
  FEngine->SetAngleFmt(afDecimal);
  FEngine->SetTimeSpanFmt(tsfDays);
  Calculate(ttTT, bcMercury, 1937, 1938);
  ASSERT_EQ(DataRows(), 1);
  for (int col : {4, 5, 9, 10}) EXPECT_EQ(Cell(col, 0), " - ") << col;
  for (int col : {2, 3, 11, 12}) EXPECT_NE(Cell(col, 0), " - ") << col;
  const TCellGrid& g = Grid();
  ASSERT_EQ(g.GetColCount(), 16);
  EXPECT_EQ(g.GetCell(1, 0), "delta T [d]");
  EXPECT_EQ(g.GetCell(6, 0), "Least ang. distance");
  EXPECT_EQ(g.MergedRangeAt(8, 0)->ColSpan, 3);
  EXPECT_EQ(g.GetCell(3, 1), "Sun alt.\r\n[deg]");
  EXPECT_EQ(g.GetCell(8, 1), "Dist. [\"]");
  EXPECT_EQ(g.GetCell(14, 1), "Mercury");
  EXPECT_EQ(g.GetRowHeight(1), 33);
  for (int col : {1, 3, 5, 7, 8, 10, 11, 12, 13, 14}) EXPECT_EQ(g.GetAlignment(col, 2), taRightJustify) << col;
}

}  // namespace
}  // namespace qv
