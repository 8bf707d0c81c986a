// Tables of local circumstances of solar and lunar eclipses over a small catalogue of
// real eclipses (NASA's Besselian elements of 2017 Aug 21 and 2023 Oct 14; lunar
// eclipses of 2020, 2022 and 2023 with fitted Moon polynomials).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eclipses/LunarEclipseFixtures.h"
#include "eclipses/SolarEclipseFixtures.h"
#include "tables/EclipseGeneratorFixture.h"

namespace qv {
namespace {

constexpr double kSecondInDays = 1.0 / 86400.0;

// 2017 August 21, 0h UT.
constexpr double kAug21 = 2457986.5;

// A UT instant of 2017 August 21.
double UT(int h, int min, double s) { return kAug21 + (h + min / 60.0 + s / 3600.0) / 24.0; }

class LocalSolarEclipseTableTest : public test::EclipseGeneratorFixture {
 protected:
  void SetUp() override {
    EclipseGeneratorFixture::SetUp();
    InsertRecord("Table_12", test::Eclipse2017Aug21());
    InsertRecord("Table_12", test::Eclipse2023Oct14());
    FEngine->SetTimeFmt(tfDate);
  }
  void Calculate2017To2023() { Calculate(ttSE, bcMoon, 2017, 2024); }
};

// Jefferson City, Missouri (38.5767 N, 92.1735 W) in the path of totality of 2017 Aug 21.
// NASA (Espenak, eclipse.gsfc.nasa.gov, local times CDT) gives the contacts as 11:46, 13:13,
// 13:15 and 14:41 CDT; the same Besselian elements give, to the second, the UT instants
// below (Swiss Ephemeris 2.10 on JPL DE431, swetest -solecl -local: 16:46:05.6,
// 18:13:07.5, 18:14:22.0 maximum, 18:15:36.3, 19:41:04.9, totality 2 min 28.8 s).
TEST_F(LocalSolarEclipseTableTest, TotalEclipseAtJeffersonCityMatchesPublishedContacts) {
  Place("Jefferson City", -92.1735, 38.5767);
  FEngine->SetTimeScale(kTimeScaleTD);
  Calculate2017To2023();

  EXPECT_EQ(FEngine->GetSettings().TimeScale, kTimeScaleUT);
  EXPECT_EQ(FEngine->GetBody(), bcSun);
  ASSERT_EQ(DataRows(), 2);  // the 2023 annular eclipse is partial there
  const double published[5] = {UT(16, 46, 5.6), UT(18, 13, 7.5), UT(18, 14, 22.0),
                               UT(18, 15, 36.3), UT(19, 41, 4.9)};
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(Value(6 + 2 * i, 0), published[i], 3 * kSecondInDays) << "contact " << i;
  // NASA's minute values (CDT = UT - 5 h), read as whole minutes.
  const int nasaMinutes[5] = {11 * 60 + 46, 13 * 60 + 13, -1, 13 * 60 + 15, 14 * 60 + 41};
  for (int i : {0, 1, 3, 4}) {
    const double cdtMinutes = (Value(6 + 2 * i, 0) - kAug21) * 1440 - 300;
    EXPECT_EQ(static_cast<int>(std::floor(cdtMinutes)) % 1440, nasaMinutes[i]) << "contact " << i;
  }
  EXPECT_NEAR(Value(17, 0), 148.75 * kSecondInDays, 2 * kSecondInDays);  // totality
  EXPECT_NEAR(Value(4, 0), 1.0101, 0.001);                    // local magnitude
  EXPECT_EQ(Cell(0, 0), "2017-08-21");
  // Times of day and a date: one line a row, even with dates and Julian days chosen.
  FEngine->SetTimeFmt(tfBoth);
  Calculate2017To2023();
  EXPECT_EQ(Grid().GetDefaultRowHeight(), 19);
  EXPECT_EQ(Grid().GetRowHeight(2), 19);
  EXPECT_EQ(Cell(5, 0), "total");
  EXPECT_EQ(Cell(10, 0), "18:14:22");
  EXPECT_EQ(Cell(17, 0), "00:02:29");
  // Apparent altitude of the Sun at maximum: 63.3 deg (geometric 63.28 + 0.5').
  EXPECT_NEAR(Value(11, 0), 63.3, 0.05);

  const TTableColors& colors = FEngine->GetColors();
  for (int col : {0, 5, 10, 11, 16, 17}) EXPECT_EQ(Grid().GetFontColor(col, 2), colors[5]) << col;
  EXPECT_EQ(Cell(5, 1), "partial");
  EXPECT_EQ(Cell(8, 1), "---");  // no second and third contact
  EXPECT_EQ(Cell(9, 1), "---");
  EXPECT_EQ(Cell(17, 1), "---");
  EXPECT_EQ(Grid().GetFontColor(0, 3), colors[3]);
  for (int col : {1, 2, 3, 4, 7, 9, 11, 13, 15, 16, 17})
    EXPECT_EQ(Grid().GetAlignment(col, 2), taRightJustify) << col;
  for (int col : {0, 5, 6, 8, 10, 12, 14}) EXPECT_EQ(Grid().GetAlignment(col, 2), taLeftJustify) << col;
}

TEST_F(LocalSolarEclipseTableTest, TimeShiftOfTheSettingsAppliesAtOnce) {
  TObserverData observer;
  observer.SetGeoLongitude(DegToRad(Extended{92.1735}));
  observer.SetGeoLatitude(DegToRad(Extended{38.5767}));
  observer.SetStdTimeZone(-5 * 3600);
  FEngine->SetLocation(observer);
  FEngine->SetTimeScale(kTimeScaleTD);  // a TD table before: no shift yet
  FEngine->SetTimeShiftMode(tsmSTZ);
  Calculate2017To2023();
  ASSERT_GE(DataRows(), 1);
  EXPECT_EQ(Cell(10, 0), "13:14:22");
}

TEST_F(LocalSolarEclipseTableTest, EclipseNotSeenFromTheSiteGivesNoRow) {
  Place("Sydney", 151.21, -33.87);
  Calculate2017To2023();
  EXPECT_EQ(DataRows(), 0);
  EXPECT_FALSE(FEngine->GetHasData());
}

// Paris: the 2017 eclipse begins shortly before sunset, the maximum comes after it.
TEST_F(LocalSolarEclipseTableTest, ContactsAfterSunsetAreLowlighted) {
  Place("Paris", 2.35, 48.86);
  FEngine->SetRefraction(false);
  Calculate(ttSE, bcSun, 2017, 2018);
  ASSERT_EQ(DataRows(), 1);
  EXPECT_GE(Value(7, 0), 0);  // first contact with the Sun up
  EXPECT_LT(Value(11, 0), 0);  // maximum after sunset
  const TTableColors& colors = FEngine->GetColors();
  EXPECT_EQ(Grid().GetFontColor(6, 2), colors[3]);
  EXPECT_EQ(Grid().GetFontColor(7, 2), colors[3]);
  for (int col : {10, 11, 14, 15}) EXPECT_EQ(Grid().GetFontColor(col, 2), colors[4]) << col;
  EXPECT_EQ(Cell(5, 0), "partial");
}

TEST_F(LocalSolarEclipseTableTest, FilterTestsLocalTypeAndMagnitude) {
  Place("Jefferson City", -92.1735, 38.5767);
  TEclipseFilterInfo filter;
  filter.IsFiltered = true;
  filter.EclipseTypes = {true, false, false, false};  // partial only
  FEngine->SetEclipseFilter(filter);
  Calculate2017To2023();
  ASSERT_EQ(DataRows(), 1);
  EXPECT_EQ(Cell(0, 0), "2023-10-14");

  filter.EclipseTypes = {true, true, true, true};
  filter.Magnitude = 0.9;  // the local magnitude: 1.010 in 2017, 0.671 in 2023
  FEngine->SetEclipseFilter(filter);
  Calculate2017To2023();
  ASSERT_EQ(DataRows(), 1);
  EXPECT_EQ(Cell(0, 0), "2017-08-21");

  filter.Magnitude = -10;
  filter.Saros = "134";
  FEngine->SetEclipseFilter(filter);
  Calculate2017To2023();
  ASSERT_EQ(DataRows(), 1);
  EXPECT_EQ(Cell(2, 0), "134");

  filter.IsFiltered = false;  // the filter's settings stay, but do not apply
  filter.EclipseTypes = {false, false, false, false};
  FEngine->SetEclipseFilter(filter);
  Calculate2017To2023();
  EXPECT_EQ(DataRows(), 2);
}

TEST_F(LocalSolarEclipseTableTest, Header) {
  FEngine->SetAngleFmt(afDecimal);
  FEngine->SetTimeSpanFmt(tsfDays);
  Calculate2017To2023();
  const TCellGrid& g = Grid();
  ASSERT_EQ(g.GetColCount(), 18);
  EXPECT_EQ(g.GetRowHeight(1), 33);
  EXPECT_EQ(g.GetCell(0, 0), "Date");
  EXPECT_EQ(g.GetCell(3, 0), "delta T [d]");
  EXPECT_EQ(g.GetCell(4, 0), "Mag.");
  EXPECT_EQ(g.GetCell(10, 0), "Max. eclipse");
  EXPECT_EQ(g.GetCell(14, 0), "4th contact");
  EXPECT_EQ(g.GetCell(16, 0), "Duration [d]");
  EXPECT_EQ(g.GetCell(12, 1), "Time");
  EXPECT_EQ(g.GetCell(13, 1), "Sun alt. [deg]");
  EXPECT_EQ(g.GetCell(17, 1), "of tot./ann. phase");
  ASSERT_NE(g.MergedRangeAt(5, 1), nullptr);
  EXPECT_EQ(g.MergedRangeAt(5, 1)->RowSpan, 2);
  EXPECT_EQ(g.MergedRangeAt(7, 0)->Col, 6);
  EXPECT_EQ(Column(7).GetDescription(), "Local circumstances of solar eclipses / Sun's altitude at first contact");
  EXPECT_EQ(FEngine->DataTable().Count(), 18);
  EXPECT_EQ(FEngine->DataTable().Series(11).GetID(), 7u);  // instants first, then altitudes
}

class LocalLunarEclipseTableTest : public test::EclipseGeneratorFixture {
 protected:
  void SetUp() override {
    EclipseGeneratorFixture::SetUp();
    InsertRecord("Table_14", test::Lunar2020Jan10());  // penumbral, 19:11 TD
    InsertRecord("Table_14", test::Lunar2022Nov8());   // total "T+", 11:00 TD
    InsertRecord("Table_14", test::Lunar2023Oct28());  // partial, 20:15 TD
    FEngine->SetTimeFmt(tfDate);
  }
  void CalculateAll() { Calculate(ttLE, bcSun, 2020, 2024); }
};

TEST_F(LocalLunarEclipseTableTest, EclipsesSeenFromBerlin) {
  Place("Berlin", 13.40, 52.52);
  CalculateAll();
  EXPECT_EQ(FEngine->GetBody(), bcMoon);
  EXPECT_EQ(FEngine->GetSettings().TimeScale, kTimeScaleUT);
  ASSERT_EQ(DataRows(), 2);  // the 2022 eclipse happens in Berlin's daytime
  EXPECT_EQ(Cell(6, 0), "penumbral");
  EXPECT_EQ(Cell(9, 0), "---");   // no partial phase
  EXPECT_EQ(Cell(22, 0), "---");
  EXPECT_EQ(Cell(23, 0), "---");
  EXPECT_EQ(Cell(6, 1), "partial");
  EXPECT_NE(Cell(9, 1), "---");
  EXPECT_NE(Cell(22, 1), "---");
  EXPECT_EQ(Cell(23, 1), "---");
  EXPECT_EQ(Cell(21, 0), "04:05");  // 244.6 minutes
  EXPECT_NEAR(Value(5, 0), -0.116, 1e-9);
  // Greatest eclipse of 2023 Oct 28 at 20:15:18 TD, 20:14 UT with Delta T 74 s.
  EXPECT_EQ(Cell(13, 1), "20:14");
  EXPECT_EQ(Cell(0, 1), "2023-10-28");
  const TTableColors& colors = FEngine->GetColors();
  EXPECT_EQ(Grid().GetFontColor(0, 3), colors[3]);
}

TEST_F(LocalLunarEclipseTableTest, CentralTotalEclipseIsShownAsTotal) {
  Place("Honolulu", -157.86, 21.31);  // the Moon is up during the whole 2022 eclipse
  CalculateAll();
  int row = 0;
  while (row < DataRows() && Cell(0, row) != "2022-11-08") ++row;
  ASSERT_LT(row, DataRows());
  EXPECT_EQ(Cell(6, row), "total");
  EXPECT_NE(Cell(23, row), "---");
  EXPECT_NEAR(Value(23, row), 85.0 / 1440, 2 * kSecondInDays);
  EXPECT_EQ(Grid().GetFontColor(0, row + 2), FEngine->GetColors()[5]);
}

TEST_F(LocalLunarEclipseTableTest, FilterComparesCataloguedUmbralMagnitudeAndFirstLetter) {
  Place("Berlin", 13.40, 52.52);
  TEclipseFilterInfo filter;
  filter.IsFiltered = true;
  filter.Magnitude = 0;  // excludes the penumbral eclipse (umbral -0.116)
  FEngine->SetEclipseFilter(filter);
  CalculateAll();
  ASSERT_EQ(DataRows(), 1);
  EXPECT_EQ(Cell(0, 0), "2023-10-28");

  Place("Honolulu", -157.86, 21.31);
  filter.Magnitude = -10;
  filter.EclipseTypes = {false, false, true, false};  // total: "T+" counts
  FEngine->SetEclipseFilter(filter);
  CalculateAll();
  ASSERT_EQ(DataRows(), 1);
  EXPECT_EQ(Cell(2, 0), "136");

  filter.EclipseTypes = {true, true, true, true};
  filter.Saros = "144,146";
  FEngine->SetEclipseFilter(filter);
  Place("Berlin", 13.40, 52.52);
  CalculateAll();
  EXPECT_EQ(DataRows(), 2);
}

TEST_F(LocalLunarEclipseTableTest, HeaderFollowsFormats) {
  FEngine->SetAngleFmt(afDecimal);
  FEngine->SetTimeSpanFmt(tsfDays);
  CalculateAll();
  const TCellGrid& g = Grid();
  ASSERT_EQ(g.GetColCount(), 24);
  EXPECT_EQ(g.GetRowHeight(0), 33);
  EXPECT_EQ(g.GetRowHeight(1), 33);
  EXPECT_EQ(g.GetCell(3, 0), "delta T [d]");
  EXPECT_EQ(g.GetCell(4, 0), "Magnitude\r\n(pen.)");
  EXPECT_EQ(g.GetCell(13, 0), "Maximum\r\neclipse");
  EXPECT_EQ(g.GetCell(21, 0), "Duration [d]");
  EXPECT_EQ(g.GetCell(14, 1), "Moon alt.\r\n[deg]");
  EXPECT_EQ(g.GetCell(23, 1), "of total phs.");
  EXPECT_EQ(Column(0).GetDescription(), "Lunar eclipses / Date");
  EXPECT_EQ(Column(14).GetDescription(),
            "Local circumstances of lunar eclipses / Moon's altitude at maximum eclipse");
}

}  // namespace
}  // namespace qv
