#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "time/Calendars.h"
#include "time/DeltaT.h"
#include "time/DeltaTFormula.h"
#include "time/DeltaTModel.h"
#include "time/DeltaTTableFile.h"

namespace qv {
namespace {

constexpr double kSecondsPerDay = 86400.0;

double SecondsAtYear(const TDeltaTModel& model, Extended year) {
  return static_cast<double>(model.ComputeDeltaT(EpochToJD(year)) * kSecondsPerDay);
}

// A model with a table file holding `content`; the file is removed again.
class DeltaTModelWithFile : public ::testing::Test {
protected:
  void LoadTable(const std::string& content) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("qv_deltat_model_" + std::to_string(::getpid()));
    std::ofstream(path) << content;
    model_.LoadDeltaTTable(path.string());
    std::filesystem::remove(path);
  }
  TDeltaTModel model_;
};

TEST(DeltaTModel, DefaultsWithoutFile) {
  const TDeltaTModel model;
  EXPECT_TRUE(model.GetUseInternalDeltaTTable());
  EXPECT_FALSE(model.GetTable().IsLoaded);
  EXPECT_EQ(model.GetTable().NumValues, 0);

  EXPECT_NEAR(static_cast<double>(model.ComputeDeltaT(2451544.5L)), 0.000738773, 5e-10);  // 2000 Jan 1.0
  const double july = SecondsAtYear(model, 2000.5L);
  EXPECT_GE(july, 63.83);
  EXPECT_LE(july, 64.09);

  struct Case {
    Extended year;
    double seconds;
    double tolerance;
  };
  const Case cases[] = {
      {2000.0L, 63.83, 1e-9},   {1620.0L, 124.0, 1e-9},   {2020.0L, 69.30, 1e-9},
      {2021.0L, 69.36, 1e-9},   {2024.0L, 69.18, 1e-9},   {2026.0L, 69.11, 1e-9},
      {2027.0L, 69.10, 0.005},  {2100.0L, 202.07, 0.005},  {2126.0L, 270.69, 0.005},
      {1619.99L, 79.7, 0.05},   {1893.0L, -6.64, 1e-9},   {0.0L, 9877.0, 1e-6},
      {1000.0L, 1612.0, 0.5},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SecondsAtYear(model, c.year), c.seconds, c.tolerance) << "year " << static_cast<double>(c.year);
  }
}

TEST(DeltaTFormula, BothParabolas) {
  EXPECT_NEAR(static_cast<double>(DeltaTFormulaSeconds(-3000.0L)), 87577.0, 1e-6);
  EXPECT_NEAR(static_cast<double>(DeltaTFormulaSeconds(0.0L)), 9877.0, 1e-6);
  EXPECT_NEAR(static_cast<double>(DeltaTFormulaSeconds(947.999L)), 2177 + 497 * -10.52001 + 44.1 * 10.52001 * 10.52001, 1e-3);
  EXPECT_NEAR(static_cast<double>(DeltaTFormulaSeconds(1000.0L)), 1612.0, 1e-6);
  EXPECT_NEAR(static_cast<double>(DeltaTFormula(EpochToJD(0.0L))) * kSecondsPerDay, 9877.0, 1e-6);
}

TEST(DeltaTModel, SourcesByYearAndSwitch) {
  TDeltaTModel model;
  EXPECT_EQ(model.GetSource(EpochToJD(1619.99L)), dtsFormula);
  EXPECT_EQ(model.GetSource(EpochToJD(1620.0L)), dtsInternalTable);
  EXPECT_EQ(model.GetSource(EpochToJD(2020.5L)), dtsInternalTable);  // observed years
  EXPECT_EQ(model.GetSource(EpochToJD(2026.0L)), dtsInternalTable);
  EXPECT_EQ(model.GetSource(EpochToJD(2026.01L)), dtsExtrapolated);
  model.SetUseInternalDeltaTTable(false);
  EXPECT_EQ(model.GetSource(EpochToJD(2000.0L)), dtsFormula);
  EXPECT_NEAR(SecondsAtYear(model, 2000.0L), 102.0, 1e-9);
}

TEST(DeltaTModel, InternalTableIsContinuousThroughTheObservedYearsAndAt2026) {
  const TDeltaTModel model;
  // Linear within a year: the value just before a year boundary meets the next year,
  // across 2020 into the observed years too.
  for (int year = 1621; year <= 2026; ++year) {
    ASSERT_NEAR(SecondsAtYear(model, year - 1e-9L), SecondsAtYear(model, year), 1e-5) << year;
  }
  EXPECT_NEAR(SecondsAtYear(model, 2020.5L), (69.30 + 69.36) / 2, 1e-6);
}

// After the last observed year Delta T goes on with the observed value and slope and
// goes over into the long-term parabola within a century: no kink at 2026 (the
// parabola moved to meet 2026 rose by 1.15 s in 2027 while the last years fell by
// 0.03 s a year) and none where the parabola takes over.
TEST(DeltaTModel, ContinuationKeepsTheObservedTrendAndMeetsTheParabola) {
  const TDeltaTModel model;
  const auto slope = [&model](Extended year, Extended h) {
    return (SecondsAtYear(model, year + h) - SecondsAtYear(model, year - h)) / static_cast<double>(2 * h);
  };
  const double observedSlope = SecondsAtYear(model, 2026.0L) - SecondsAtYear(model, 2025.0L);  // -0.03 s/yr
  EXPECT_NEAR(SecondsAtYear(model, 2026.0001L), 69.11, 0.001);
  EXPECT_NEAR((SecondsAtYear(model, 2026.01L) - SecondsAtYear(model, 2026.0L)) / 0.01, observedSlope, 0.01);
  EXPECT_LT(std::abs(SecondsAtYear(model, 2030.0L) - 69.11), 0.3);
  const auto parabola = [](Extended year) { return static_cast<double>(DeltaTFormulaSeconds(year)); };
  EXPECT_NEAR(SecondsAtYear(model, 2126.0L), parabola(2126.0L), 1e-6);
  EXPECT_NEAR(slope(2126.0L, 0.01L), (parabola(2126.01L) - parabola(2125.99L)) / 0.02, 0.01);
  EXPECT_NEAR(SecondsAtYear(model, 2200.0L), parabola(2200.0L), 1e-9);
  // Smooth in between: the yearly change itself changes by little from year to year.
  for (int year = 2027; year < 2200; ++year) {
    const double change = SecondsAtYear(model, year + 1) - 2 * SecondsAtYear(model, year) + SecondsAtYear(model, year - 1);
    ASSERT_LT(std::abs(change), 0.15) << year;
  }
}

// The observed years stay when "deltaT.dat" replaces the table's 401 values: its 2020
// value is met by interpolation.
TEST(DeltaTModel, ObservedYearsFollowAReplacedTable) {
  TInternalDeltaTTable table = BuiltInDeltaTTable();
  table.Values.back() = 7000;  // 70.00 s at 2020
  EXPECT_NEAR(static_cast<double>(DeltaTFromInternalTableSeconds(table, 2020.0L)), 70.00, 1e-9);
  EXPECT_NEAR(static_cast<double>(DeltaTFromInternalTableSeconds(table, 2020.5L)), (70.00 + 69.36) / 2, 1e-9);
  EXPECT_NEAR(static_cast<double>(DeltaTFromInternalTableSeconds(table, 2025.0L)), 69.14, 1e-9);
}

TEST(DeltaTModel, ConversionsRoundTripWithinTheChangeOfDeltaT) {
  const TDeltaTModel model;
  for (const Extended jd : {2451545.0L, 2415020.5L, 2469807.5L, 2000000.5L}) {
    const Extended ut = model.ConvertTDToUT(jd);
    EXPECT_EQ(ut, jd - model.ComputeDeltaT(jd));
    EXPECT_EQ(model.ConvertUTToTD(jd), jd + model.ComputeDeltaT(jd));
    const Extended back = model.ConvertUTToTD(ut);
    EXPECT_NEAR(static_cast<double>(back - jd), static_cast<double>(model.ComputeDeltaT(ut) - model.ComputeDeltaT(jd)), 1e-12);
  }
  EXPECT_LT(std::abs(static_cast<double>(model.ConvertUTToTD(model.ConvertTDToUT(2451545.0L)) - 2451545.0L)) *
                kSecondsPerDay, 0.001);
}

// A file serves between its first and its last entry only: beyond them it says
// nothing, and the model takes what it takes without a file.
TEST_F(DeltaTModelWithFile, FileServesWithinItsEntriesBefore1620OrEverywhereWithTheSwitchOff) {
  LoadTable("1500 : 200\n1550 : 150\n1700 : 900\n1750 : 1300\n1800 : 1700\n");
  EXPECT_EQ(model_.GetSource(EpochToJD(1500.0L)), dtsTableFile);
  EXPECT_NEAR(SecondsAtYear(model_, 1525.0L), 175.0, 0.2);  // halfway between entries
  // Before the first entry: the parabola, not the first value held.
  EXPECT_EQ(model_.GetSource(EpochToJD(1000.0L)), dtsFormula);
  EXPECT_NEAR(SecondsAtYear(model_, 1000.0L), static_cast<double>(DeltaTFormulaSeconds(1000.0L)), 1e-6);

  // Switch on: from 1620 the built-in table serves.
  EXPECT_NEAR(SecondsAtYear(model_, 1750.0L), 13.0, 1e-9);

  model_.SetUseInternalDeltaTTable(false);
  EXPECT_NEAR(SecondsAtYear(model_, 1725.0L), 1100.0, 0.2);  // halfway between entries
  EXPECT_NEAR(SecondsAtYear(model_, 1800.0L), 1700.0, 1e-3);  // the last entry itself
  for (const Extended year : {1400.0L, 1900.0L, 2500.0L}) {  // beyond both ends: the parabola
    EXPECT_EQ(model_.GetSource(EpochToJD(year)), dtsFormula) << static_cast<double>(year);
    EXPECT_NEAR(SecondsAtYear(model_, year), static_cast<double>(DeltaTFormulaSeconds(year)), 1e-6);
  }
}

// A one-line file is one instant: it does not stretch over the millennia.
TEST_F(DeltaTModelWithFile, AOneLineFileServesItsOwnInstantOnly) {
  LoadTable("1000 : 74187\n");
  EXPECT_EQ(model_.GetSource(EpochToJD(1000.0L)), dtsTableFile);
  EXPECT_EQ(model_.GetSource(EpochToJD(1000.5L)), dtsFormula);
  EXPECT_NEAR(SecondsAtYear(model_, -500.0L), static_cast<double>(DeltaTFormulaSeconds(-500.0L)), 1e-6);
}

TEST_F(DeltaTModelWithFile, RefusedFileFallsBackToTheParabolas) {
  LoadTable("1700 : 900\n");
  EXPECT_THROW(LoadTable("1700 : 900\n1700 : 901\n"), EDeltaTTableError);
  EXPECT_EQ(model_.GetSource(EpochToJD(1500.0L)), dtsFormula);
  EXPECT_NEAR(SecondsAtYear(model_, 1500.0L), static_cast<double>(DeltaTFormulaSeconds(1500.0L)), 1e-6);
}

// The program's model is one object the settings change; the built-in model that
// contexts without a model of their own use stays as it started.
TEST(DeltaTProgramModel, SettingsChangeTheProgramModelAndNotTheBuiltInOne) {
  TDeltaTModel& model = ProgramDeltaTModel();
  EXPECT_EQ(&ProgramDeltaTModel(), &model);
  EXPECT_NE(&BuiltInDeltaTModel(), &model);
  const bool saved = model.GetUseInternalDeltaTTable();
  model.SetUseInternalDeltaTTable(false);
  EXPECT_FALSE(ProgramDeltaTModel().GetUseInternalDeltaTTable());
  EXPECT_NEAR(static_cast<double>(ProgramDeltaTModel().ComputeDeltaT(2451544.5L)) * kSecondsPerDay,
              102.0, 1e-9);
  EXPECT_TRUE(BuiltInDeltaTModel().GetUseInternalDeltaTTable());
  EXPECT_EQ(BuiltInDeltaTModel().ComputeDeltaT(2451544.5L), TDeltaTModel().ComputeDeltaT(2451544.5L));
  model.SetUseInternalDeltaTTable(saved);
}

}  // namespace
}  // namespace qv
