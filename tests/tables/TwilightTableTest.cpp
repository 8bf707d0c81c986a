// The twilight table as the engine makes it: a row a night, local times, words instead of
// times for events that do not occur, and columns the chart can draw.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "tables/CatalogueFixture.h"
#include "tables/TableEngine.h"
#include "tables/TwilightTableGenerator.h"
#include "time/DeltaTModel.h"
#include "time/MonthRange.h"

namespace qv {
namespace {

class TwilightTableTest : public test::CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    FEngine = std::make_unique<TTableEngine>(FHost, FDeltaT);
    FEngine->ConnectCatalogue(FFile);
    FEngine->RegisterGenerator(ttTwilight, std::make_unique<TTwilightTableGenerator>());
    FEngine->SetTableType(ttTwilight);
  }

  void Calculate(double latDeg, double eastLonDeg, double zoneHours, std::int32_t year, std::int32_t month,
                 std::int32_t months) {
    TObserverData place;
    place.SetPlace("Test site");
    place.SetGeoLatitude(DegToRad(latDeg));
    place.SetGeoLongitude(DegToRad(-eastLonDeg));
    place.SetStdTimeZone(static_cast<std::int32_t>(zoneHours * 3600));
    place.SetDSTs("");
    FEngine->SetLocation(place);
    TRCSRange range;
    range.YearStart = year;
    range.MonthStart = month;
    range.NumMonths = months;
    CompleteMonthRange(range);
    FEngine->SetRCSRange(range);
    FEngine->SetTimeShiftMode(zoneHours == 0 ? tsmNone : tsmSTZ);
    FEngine->CalculateTable();
  }

  const std::string& Cell(int col, int row) const { return FEngine->Grid().GetCell(col, row + 2); }
  int Rows() const { return FEngine->Grid().GetRowCount() - 2; }

  TBatchEngineHost FHost{true};
  TDeltaTModel FDeltaT;
  std::unique_ptr<TTableEngine> FEngine;
};

bool IsTime(const std::string& text) { return std::regex_match(text, std::regex(R"(\d\d:\d\d( \*)?)")); }

TEST_F(TwilightTableTest, ARowANightInTheTablesLocalTime) {
  Calculate(52.52, 13.405, 1, 2026, 1, 12);  // Berlin, Central European Time
  ASSERT_EQ(Rows(), 365);
  EXPECT_EQ(FEngine->GetSettings().TimeScale, kTimeScaleUT);
  EXPECT_EQ(Cell(twcDate, 0), "2026-01-01");
  EXPECT_EQ(FEngine->Grid().GetCell(twcCivilDusk, 1), "Civil dusk");
  EXPECT_EQ(FEngine->Grid().GetCell(twcDarkLength, 0), "Dark without Moon");
  // Sunset in Berlin on New Year's Day is at 16:02 CET (almanacs: 16:02 to 16:03).
  EXPECT_TRUE(Cell(twcSunset, 0) == "16:02" || Cell(twcSunset, 0) == "16:03") << Cell(twcSunset, 0);
  // Midsummer: no astronomical night, the Sun stays above -18 degrees.
  EXPECT_EQ(Cell(twcAstronomicalDusk, 171), "above -18\xC2\xB0");
  EXPECT_EQ(Cell(twcAstronomicalDawn, 171), "above -18\xC2\xB0");
  EXPECT_EQ(Cell(twcNightLength, 171), "00:00");
  EXPECT_TRUE(IsTime(Cell(twcNauticalDusk, 171))) << Cell(twcNauticalDusk, 171);
  // The chart can draw the lengths and the Moon's light, not the instants.
  const TColumnSet& plotable = FEngine->GetPlotableCols();
  EXPECT_TRUE(plotable.test(twcDarkLength));
  EXPECT_TRUE(plotable.test(twcMoonIlluminated));
  EXPECT_FALSE(plotable.test(twcSunset));
}

TEST_F(TwilightTableTest, EventsThatDoNotOccurAreWordsNeverTimes) {
  Calculate(78.2232, 15.6267, 0, 2026, 1, 12);  // Longyearbyen: polar night, midnight sun
  ASSERT_EQ(Rows(), 365);
  int polarNights = 0, midnightSuns = 0;
  for (int row = 0; row < Rows(); ++row) {
    const std::string& sunset = Cell(twcSunset, row);
    if (sunset == "Sun down") ++polarNights;
    else if (sunset == "Sun up") ++midnightSuns;
    else EXPECT_TRUE(IsTime(sunset)) << row << ": " << sunset;
    for (int col : {twcCivilDusk, twcNauticalDusk, twcAstronomicalDusk, twcAstronomicalDawn}) {
      const std::string& cell = Cell(col, row);
      EXPECT_TRUE(IsTime(cell) || cell.rfind("above -", 0) == 0 || cell.rfind("below -", 0) == 0)
          << row << " column " << col << ": " << cell;
    }
    const std::string& length = Cell(twcDarkLength, row);
    if (length == "00:00") {
      EXPECT_EQ(Cell(twcDarkBegins, row), "none") << row;
    }
  }
  // Longyearbyen: the Sun stays down from about October 26 to February 15 and up from
  // about April 20 to August 22.
  EXPECT_GT(polarNights, 100);
  EXPECT_LT(polarNights, 120);
  EXPECT_GT(midnightSuns, 120);
  EXPECT_LT(midnightSuns, 130);
}

}  // namespace
}  // namespace qv
