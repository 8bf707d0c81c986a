#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ephemeris/RCSCalculator.h"
#include "tables/RCSTableEventPlace.h"
#include "tables/RCSTableLayout.h"
#include "tables/RCSTableRange.h"
#include "tables/RCSTableTestSupport.h"
#include "tables/SettingsDialogModels.h"

namespace qv {
namespace {

constexpr double kDaysPerHour = 1.0 / 24.0;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

class RCSTableTest : public test::RCSTableFixture {
 protected:
  // Number of rows of the scratch table on the engine's connection that match `where`.
  int ScratchRows(const std::string& where) {
    TCatalogueQuery& query = FEngine->Query();
    query.ClearSQL();
    query.AddLine("SELECT count(*) AS n FROM Table_15 WHERE " + where);
    query.Open();
    const int n = query.FieldAsInteger("n");
    query.Close();
    return n;
  }

  const TDataSeries& Column(int id) const {
    const TDataSeries* series = FEngine->DataTable().DataSeriesByID(static_cast<std::uint32_t>(id));
    if (!series) throw std::runtime_error("no column " + std::to_string(id));
    return *series;
  }

  // Index of the first data row whose date cell is `date`, or -1.
  int RowOf(const std::string& date) const {
    for (int r = 0; r < DataRows(); ++r)
      if (Cell(0, r) == date) return r;
    return -1;
  }
};

TEST(RCSTableRangeTest, MonthsInsideTheRange) {
  const TRCSRange range{2010, 11, 4, 120, 2011, 2};
  struct Case {
    int year, month;
    bool inside;
  };
  const Case cases[] = {{2010, 10, false}, {2010, 11, true}, {2010, 12, true}, {2011, 1, true},
                        {2011, 2, true},   {2011, 3, false}, {2009, 12, false}, {2012, 1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(InRCSRange(range, c.year, c.month), c.inside) << c.year << "-" << c.month;
}

// Angle difference a - b wrapped into (-180, 180] degrees.
double WrappedDeg(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// The Sun at Greenwich at noon of the June solstice stands close to the meridian at
// 90 - 51.48 + 23.44 deg; azimuths count from the south or the north; refraction lifts
// the altitude by well under a minute of arc that high.
TEST(RCSEventPlaceTest, AzimuthModesAndRefraction) {
  TEphemerisContext context;
  TObserverData greenwich;
  greenwich.SetGeoLatitude(DegToRad(51.48L));
  greenwich.SetGeoLongitude(0);
  TRefractionTable refraction;
  refraction.Calculate(greenwich.GetGeoLatitude(), 0, greenwich.GetTemperature(),
                       greenwich.GetHumidity(), greenwich.GetPressure());
  const Extended noon = 2455734.0L;  // 2011 June 21, 12:00 UT
  const TRCSEventPlace south = RCSEventPlace(context, greenwich, nullptr, amSouth, bcSun, noon);
  const TRCSEventPlace north = RCSEventPlace(context, greenwich, nullptr, amNorth, bcSun, noon);
  const TRCSEventPlace refracted =
      RCSEventPlace(context, greenwich, &refraction, amSouth, bcSun, noon);
  constexpr double kArcminute = 1.0 / 60.0;
  EXPECT_NEAR(WrappedDeg(south.Azimuth, 0), 0, 1.0);
  EXPECT_NEAR(std::abs(WrappedDeg(north.Azimuth, south.Azimuth)), 180, 1e-9);  // +-180 alike
  EXPECT_NEAR(south.Altitude, 61.96, 0.1);
  EXPECT_GT(refracted.Altitude - south.Altitude, 0.1 * kArcminute);
  EXPECT_LT(refracted.Altitude - south.Altitude, 1.0 * kArcminute);
  // Pluto has a place of its own; the barycentre has none.
  const TRCSEventPlace pluto = RCSEventPlace(context, greenwich, nullptr, amSouth, bcPluto, noon);
  EXPECT_GT(std::abs(WrappedDeg(pluto.Azimuth, south.Azimuth)), 1.0);
  const TRCSEventPlace emb = RCSEventPlace(context, greenwich, nullptr, amSouth, bcEMB, noon);
  EXPECT_EQ(emb.Altitude, 0);
}

// Header, columns and chart columns of every kind of body.
TEST_F(RCSTableTest, HeaderAndColumnsByBody) {
  struct Case {
    std::uint8_t body;
    int gridColumns;
    std::vector<std::string> row0;  // captions of row 0 in grid order (merged ones once)
    std::vector<std::string> row1;
    std::vector<int> plotable;
    std::vector<int> hidden;
  };
  const Case cases[] = {
      {bcSun, 8,
       {"Date", "Rise", "", "Culmination", "", "Set", "", "Set-Rise"},
       {"", "Time", "Azimuth", "Time", "Altitude", "Time", "Azimuth", ""},
       {2, 4, 6, 7}, {}},
      {bcMoon, 14,
       {"Date", "Rise", "", "", "", "Culmination", "", "", "", "Set", "", "", "", "Set-Rise"},
       {"", "Time", "Azimuth", "Phase", "Sun's alt.", "Time", "Altitude", "Phase", "Sun's alt.",
        "Time", "Azimuth", "Phase", "Sun's alt.", ""},
       {2, 3, 4, 6, 7, 8, 10, 11, 12, 13}, {100, 102, 104}},
      {bcMars, 12,
       {"Date", "Rise", "", "", "Culmination", "", "", "Set", "", "", "Set-Rise", "Magnitude"},
       {"", "Time", "Azimuth", "Sun's alt.", "Time", "Altitude", "Sun's alt.", "Time", "Azimuth",
        "Sun's alt.", "", ""},
       {2, 3, 5, 6, 8, 9, 10, 11}, {100, 101, 102}},
      {bcNeptune, 9,
       {"Date", "Rise", "", "Culmination", "", "Set", "", "Set-Rise", "Magnitude"},
       {"", "Time", "Azimuth", "Time", "Altitude", "Time", "Azimuth", "", ""},
       {2, 4, 6, 7, 8}, {}},
      // Pluto has the columns of Uranus and Neptune.
      {bcPluto, 9,
       {"Date", "Rise", "", "Culmination", "", "Set", "", "Set-Rise", "Magnitude"},
       {"", "Time", "Azimuth", "Time", "Altitude", "Time", "Azimuth", "", ""},
       {2, 4, 6, 7, 8}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BodyName(c.body));
    FEngine->SetBody(c.body);
    FGenerator->WriteHeader(*FEngine);
    const TCellGrid& grid = FEngine->Grid();
    ASSERT_EQ(grid.GetColCount(), c.gridColumns);
    for (int col = 0; col < c.gridColumns; ++col) {
      EXPECT_EQ(grid.GetCell(col, 0), c.row0[col]) << "row 0, column " << col;
      EXPECT_EQ(grid.GetCell(col, 1), c.row1[col]) << "row 1, column " << col;
    }
    // "Date" and the last captions cover both rows; a group covers its columns.
    const TMergedRange* date = grid.MergedRangeAt(0, 1);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->RowSpan, 2);
    const TMergedRange* rise = grid.MergedRangeAt(1, 0);
    ASSERT_NE(rise, nullptr);
    EXPECT_EQ(rise->ColSpan, c.gridColumns == 14 ? 4 : c.gridColumns == 12 ? 3 : 2);

    FEngine->DataTable().Clear();
    DefineRCSColumns(*FEngine, c.body);
    std::vector<int> plotable;
    for (int id = 0; id < 256; ++id)
      if (FEngine->GetPlotableCols().test(static_cast<size_t>(id))) plotable.push_back(id);
    EXPECT_EQ(plotable, c.plotable);
    for (int id : c.hidden) EXPECT_FALSE(Column(id).GetVisible()) << id;
    EXPECT_EQ(Column(0).GetDescription(), "Date");
    EXPECT_EQ(Column(1).GetDescription(), BodyName(c.body) + " / Rise time");
    EXPECT_EQ(Column(1).GetQuantity(), qtyJulianDay);
  }
}

TEST_F(RCSTableTest, CaptionsFollowTheAngleAndTimeSpanFormats) {
  FEngine->SetAngleFmt(afDecimal);
  FEngine->SetTimeSpanFmt(tsfDays);
  FEngine->SetBody(bcMoon);
  FGenerator->WriteHeader(*FEngine);
  const TCellGrid& grid = FEngine->Grid();
  EXPECT_EQ(grid.GetCell(2, 1), "Azimuth [deg]");
  EXPECT_EQ(grid.GetCell(4, 1), "Sun's alt. [deg]");
  EXPECT_EQ(grid.GetCell(6, 1), "Altitude [deg]");
  EXPECT_EQ(grid.GetCell(3, 1), "Phase");
  EXPECT_EQ(grid.GetCell(1, 1), "Time");
  EXPECT_EQ(grid.GetCell(13, 0), "Set-Rise [d]");
}

// January at Berlin: 31 rows from 222 calculator runs (190 days of lead-in, the 31 days
// and the day after), one event of each kind a day, the scratch rows on the connection
// only.
TEST_F(RCSTableTest, OneMonthOfTheSun) {
  SetMonths(2011, 1, 1);
  FEngine->SetTimeFmt(tfDate);
  Calculate(bcSun);

  ASSERT_EQ(DataRows(), 31);
  EXPECT_TRUE(FEngine->GetHasData());
  EXPECT_EQ(FEngine->TableTitle(), "Times of rise, culmination, and set for Sun - Berlin (Germany) (program convention: geometric horizon, refraction at 20 \xC2\xB0" "C and 1010 hPa)");
  // The Sun culminates once a day: one culmination row per run.
  EXPECT_EQ(ScratchRows("Event = 1"), 222);
  const double firstDay = 2455562.5;  // 2011 January 1, 0:00 UT
  EXPECT_EQ(ScratchRows("JD < " + std::to_string(firstDay - 189)), 3);  // the first run
  EXPECT_EQ(ScratchRows("Event = 2 AND Delta IS NULL"), 0);

  EXPECT_EQ(Cell(0, 0), "2011-01-01");
  EXPECT_EQ(Cell(0, 30), "2011-01-31");
  for (int r = 0; r < 31; ++r) {
    for (int col : {1, 3, 5}) EXPECT_EQ(Lines(Cell(col, r)).size(), 1u) << r << "/" << col;
    EXPECT_EQ(FEngine->Grid().GetAlignment(3, r + 2), taRightJustify);
  }
  // Day length at 52.5 N in early January: about 7 h 40 min.
  EXPECT_NEAR(static_cast<double>(Column(7).Item(0).GetValue()), 7.67 * kDaysPerHour,
              0.1 * kDaysPerHour);
  EXPECT_EQ(Column(0).Count(), 31);
  EXPECT_EQ(Column(1).Count(), 31);
  // Rows alternate their background colours.
  EXPECT_EQ(FEngine->Grid().GetRowColor(2), FEngine->GetColors()[0]);
  EXPECT_EQ(FEngine->Grid().GetRowColor(3), FEngine->GetColors()[1]);
  // Culminations above the horizon keep the ordinary font.
  EXPECT_EQ(FEngine->Grid().GetFontColor(3, 2), TCellGrid::kNoColor);

  // The catalogue file itself holds no scratch rows.
  FWriter.ClearSQL();
  FWriter.AddLine("SELECT count(*) AS n FROM main.Table_15");
  FWriter.Open();
  EXPECT_EQ(FWriter.FieldAsInteger("n"), 0);
}

// The "Rise and set" dialog's almanac mode reaches the table: the shallow moonrise of
// 1944-01-12 at 61 S, 103 E is 15:11 UT in USNO's table; the almanac convention gives
// 15:11:16, the program's (20 deg C, the centre 15' down) 15:11:37, shown as 15:12.
TEST_F(RCSTableTest, AlmanacModeOfTheRiseAndSetDialogGivesTheAlmanacsMinute) {
  EXPECT_EQ(TRiseSetDialogModel::kModeCount, 4);
  EXPECT_EQ(std::string(TRiseSetDialogModel::ModeCaption(amAlmanac)).rfind("Almanac convention", 0), 0u);
  SetObserver(-61, 103);
  SetMonths(1944, 1, 1);
  FEngine->SetTimeFmt(tfDate);
  Calculate(bcMoon);
  ASSERT_EQ(Cell(0, 11), "1944-01-12");
  EXPECT_EQ(Cell(1, 11), "15:12");
  TRiseSetDialogModel dialog{FEngine->GetSettings()};
  dialog.SetMode(amAlmanac);
  EXPECT_FALSE(dialog.FieldsEnabled());
  dialog.Apply(*FEngine);
  EXPECT_EQ(FEngine->GetSettings().RCSMode, amAlmanac);
  EXPECT_EQ(Cell(1, 11), "15:11");
}

// Longyearbyen, 78.2 N: the first sunset after the midnight sun takes its time above
// the horizon from the sunrise in April, found in the lead-in; before it the rows show
// culminations only.
TEST_F(RCSTableTest, FirstSetAfterThePolarDay) {
  SetObserver(78.22, 15.65);
  SetMonths(2011, 8, 1);
  FEngine->SetTimeFmt(tfDate);
  Calculate(bcSun);

  ASSERT_EQ(DataRows(), 31);
  int firstSetRow = -1;
  for (int r = 0; r < 31 && firstSetRow < 0; ++r)
    if (!Cell(5, r).empty()) firstSetRow = r;
  ASSERT_GT(firstSetRow, 15);  // late August
  for (int r = 0; r < firstSetRow; ++r) {
    EXPECT_TRUE(Cell(1, r).empty()) << r;
    EXPECT_FALSE(Cell(3, r).empty()) << r;
  }
  const double daysUp = static_cast<double>(Column(7).Item(0).GetValue());
  EXPECT_GT(daysUp, 120);
  EXPECT_LT(daysUp, 130);
  EXPECT_EQ(Cell(7, firstSetRow).substr(0, 2), "12");  // "12xd ..." 
}

// Close to the pole with a critical altitude of -4 deg the Sun stays up from mid-March
// to early October, more than 190 days. With the range September to October the rise
// lies in the lead-in; with October alone it does not, and the cell stays empty.
TEST_F(RCSTableTest, TimeAboveHorizonNeedsTheRiseInTheLeadIn) {
  SetObserver(89.9, 0);
  std::array<double, 11> critical = FEngine->GetSettings().RCSCA;
  critical[bcSun] = -4.0;
  FEngine->SetRCSCA(critical);
  FEngine->SetRCSMode(amCriticalAlt);
  FEngine->SetTimeFmt(tfDate);

  SetMonths(2011, 9, 2);
  Calculate(bcSun);
  ASSERT_EQ(Column(5).Count(), 1);  // the one set of the two months
  const double jdSet = static_cast<double>(Column(5).Item(0).GetValue());
  EXPECT_GT(jdSet, 2455835.5);  // 2011 October 1
  ASSERT_TRUE(Column(7).Item(0).IsAvailable());
  EXPECT_GT(static_cast<double>(Column(7).Item(0).GetValue()), 190);

  SetMonths(2011, 10, 1);
  Calculate(bcSun);
  ASSERT_EQ(Column(5).Count(), 1);
  EXPECT_FALSE(Column(7).Item(0).IsAvailable());
  const int row = static_cast<int>(jdSet - 2455835.5);  // UT dates: days since October 1
  EXPECT_FALSE(Cell(5, row).empty());
  EXPECT_TRUE(Cell(7, row).empty());
}

// In the polar night the Sun's culmination below -0.25 deg is drawn in the lowlight
// colour (OneMonthOfTheSun: not above it); the geometric horizon of the default mode
// ignores the critical altitudes.
TEST_F(RCSTableTest, PolarNightCulminationsInLowlight) {
  SetObserver(89.9, 0);
  std::array<double, 11> critical = FEngine->GetSettings().RCSCA;
  critical[bcSun] = -4.0;  // not used with amHorizon
  FEngine->SetRCSCA(critical);
  SetMonths(2011, 10, 1);
  Calculate(bcSun);

  const TColor lowlight = FEngine->GetColors()[4];
  EXPECT_EQ(Column(1).Count(), 0);
  EXPECT_EQ(Column(5).Count(), 0);
  for (int r = 0; r < DataRows(); ++r) {
    EXPECT_FALSE(Cell(3, r).empty());
    EXPECT_EQ(FEngine->Grid().GetFontColor(3, r + 2), lowlight);
    EXPECT_EQ(FEngine->Grid().GetFontColor(4, r + 2), lowlight);
    EXPECT_NE(FEngine->Grid().GetFontColor(1, r + 2), lowlight);
  }
}

// Tromso, 69.65 N: on 2011 May 24 the Moon rises twice (UT), shown on two lines of the
// rise cells of that row, which becomes 33 pixels high.
TEST_F(RCSTableTest, TwoMoonrisesOnOneDate) {
  SetObserver(69.65, 18.96);
  SetMonths(2011, 5, 1);
  FEngine->SetTimeFmt(tfDate);
  Calculate(bcMoon);

  const int row = RowOf("2011-05-24");
  ASSERT_GE(row, 0);
  const std::vector<std::string> rises = Lines(Cell(1, row));
  ASSERT_EQ(rises.size(), 2u);
  EXPECT_LT(rises[0], rises[1]);
  EXPECT_EQ(rises[0].substr(0, 2), "00");
  EXPECT_EQ(rises[1].substr(0, 2), "23");
  for (int col : {2, 3, 4}) EXPECT_EQ(Lines(Cell(col, row)).size(), 2u) << col;
  EXPECT_EQ(FEngine->Grid().GetRowHeight(row + 2), 33);
  // The phase is the illuminated fraction; about a third on May 24 (last quarter May 24).
  const double phase = std::stod(Lines(Cell(3, row))[0]);
  EXPECT_GT(phase, 0.3);
  EXPECT_LT(phase, 0.7);
}

// Sydney, standard time UT+10h, February: the sunrise of February 1 (local) happens on
// January 31 in UT and is filtered out; the sunrise of March 1 (local) happens on
// February 28 in UT, passes the month filter, but finds no row.
TEST_F(RCSTableTest, EventsAtTheMonthLimits) {
  SetObserver(-33.87, 151.21, 0, 10);
  FEngine->SetTimeShiftMode(tsmSTZ);
  SetMonths(2011, 2, 1);
  FEngine->SetTimeFmt(tfDate);
  Calculate(bcSun);

  ASSERT_EQ(DataRows(), 28);
  EXPECT_TRUE(Cell(1, 0).empty());
  EXPECT_FALSE(Cell(3, 0).empty());
  EXPECT_FALSE(Cell(5, 0).empty());
  EXPECT_EQ(Lines(Cell(1, 27)).size(), 1u);
  EXPECT_EQ(Cell(1, 27).substr(0, 2), "05");  // standard time: 05:5x
  EXPECT_EQ(Column(1).Count(), 28);
  int shown = 0;
  for (int r = 0; r < 28; ++r) shown += static_cast<int>(Lines(Cell(1, r)).size());
  EXPECT_EQ(shown, 27);
}

// 29 N 81 W, August 2019: the sunsets fall around midnight UT. A set at 23:59:3x UT on
// August 19 reads "00:00" and therefore stands in the row of August 20, together with
// the set of 23:59 that evening; it does not read as midnight of August 19.
TEST_F(RCSTableTest, EventRoundedAcrossMidnightTakesTheDateItShows) {
  SetObserver(29, -81);
  SetMonths(2019, 8, 1);
  FEngine->SetTimeFmt(tfDate);
  Calculate(bcSun);

  EXPECT_EQ(Lines(Cell(5, RowOf("2019-08-19"))), std::vector<std::string>({"00:01"}));
  EXPECT_EQ(Lines(Cell(5, RowOf("2019-08-20"))), std::vector<std::string>({"00:00", "23:59"}));
  EXPECT_EQ(Lines(Cell(6, RowOf("2019-08-20"))).size(), 2u);
}

// A range that the calculator cannot cover fails before anything is calculated.
TEST_F(RCSTableTest, RangeOutsideTheAllowedInstants) {
  struct Case {
    int year, month;
  };
  // The first and last months the message names are calculated.
  for (const Case& c : {Case{-2999, 8}, Case{2999, 11}}) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    SetMonths(c.year, c.month, 1);
    EXPECT_NO_THROW(Calculate(bcSun));
    EXPECT_TRUE(FEngine->GetHasData());
  }
  for (const Case& c : {Case{-2999, 1}, Case{-2999, 7}, Case{2999, 12}, Case{3000, 1}}) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    SetMonths(c.year, c.month, 1);
    try {
      Calculate(bcSun);
      ADD_FAILURE() << "no error";
    } catch (const ERCSError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Starting date out of range (", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find("can show the months from -2999-08 to 2999-11"), std::string::npos);
    }
    EXPECT_FALSE(FEngine->GetHasData());
    EXPECT_EQ(FEngine->DataTable().Count(), 0);
    EXPECT_EQ(FEngine->Grid().GetRowCount(), 3);
    EXPECT_FALSE(FEngine->GetCalculating());
  }
}

// The table forces UT: a table asked for in TD with a standard time zone shows zone
// times at once; a body outside the allowed set becomes the Sun.
TEST_F(RCSTableTest, ForcesUniversalTimeAndAnAllowedBody) {
  SetObserver(52.5, 13.4, 0, 1);
  FEngine->SetTimeShiftMode(tsmSTZ);
  FEngine->SetTimeScale(kTimeScaleTD);
  FEngine->SetRefraction(false);
  SetMonths(2011, 2, 1);
  FEngine->SetTimeFmt(tfDate);
  Calculate(bcEarth);

  EXPECT_EQ(FEngine->GetBody(), bcSun);
  EXPECT_EQ(FEngine->GetSettings().TimeScale, kTimeScaleUT);
  EXPECT_TRUE(FEngine->GetSettings().Refraction);
  EXPECT_EQ(FEngine->GetSettings().TimeShift, 3600);
  EXPECT_EQ(Cell(1, 0).substr(0, 2), "07");  // 07:4x CET, 06:4x UT
}

}  // namespace
}  // namespace qv
