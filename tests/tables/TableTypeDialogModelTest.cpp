#include <gtest/gtest.h>

#include <memory>

#include "tables/GeneratorFixture.h"
#include "tables/TableTypeDialogModel.h"

namespace qv {
namespace {

// Selecting each type from Mars with J2000 in TD: the body it takes, the equinox, the
// time scale, and which toggles act.
TEST(TableTypeDialogModelTest, TypeDefaultsAndToggles) {
  struct Case {
    TTableType type;
    std::uint8_t body;
    TEquinox equinox;
    std::int32_t timeScale;
    bool equinoxToggles, timeScaleToggles;
  };
  const Case cases[] = {
      {ttEquinoxesAndSolstices, bcSun, eqOfDate, kTimeScaleTD, false, true},
      {ttPeriapsisAndApoapsis, bcMars, eqJ2000, kTimeScaleTD, true, true},
      {ttConjunctionsAndElongations, bcVenus, eqOfDate, kTimeScaleTD, false, true},
      {ttConjunctionsAndOppositions, bcMars, eqOfDate, kTimeScaleTD, false, true},
      {ttLunarPhases, bcMoon, eqOfDate, kTimeScaleTD, false, true},
      {tt5MCSE, bcSun, eqOfDate, kTimeScaleTD, false, true},
      {ttLE, bcMoon, eqOfDate, kTimeScaleUT, false, false},
      {ttGT, bcMercury, eqOfDate, kTimeScaleUT, false, true},
      {ttTT, bcMercury, eqOfDate, kTimeScaleUT, false, false},
      {ttRCS, bcMars, eqOfDate, kTimeScaleUT, false, false},
  };
  TTableSettings engine;
  engine.TableType = ttPeriapsisAndApoapsis;
  engine.Body = bcMars;
  engine.Equinox = eqJ2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    TTableTypeDialogModel model(engine);
    model.SelectType(c.type);
    EXPECT_EQ(model.Settings().Body, c.body);
    EXPECT_EQ(model.Settings().Equinox, c.equinox);
    EXPECT_EQ(model.Settings().TimeScale, c.timeScale);
    EXPECT_EQ(model.TimeShiftEditable(), c.timeScale == kTimeScaleUT);
    EXPECT_EQ(model.LocationEditable(), c.timeScale == kTimeScaleUT);
    model.ToggleEquinox();
    EXPECT_EQ(model.Settings().Equinox != c.equinox, c.equinoxToggles);
    model.ToggleTimeScale();
    EXPECT_EQ(model.Settings().TimeScale != c.timeScale, c.timeScaleToggles);
  }
}

// The copy takes the engine's values over the type's defaults: a local eclipse table
// kept in TD and an inferior-planet table of Mars stay so.
TEST(TableTypeDialogModelTest, EngineValuesWinOverTheDefaults) {
  TTableSettings engine;
  engine.TableType = ttSE;
  engine.TimeScale = kTimeScaleTD;
  EXPECT_EQ(TTableTypeDialogModel(engine).Settings().TimeScale, kTimeScaleTD);

  engine.TableType = ttConjunctionsAndElongations;
  engine.Body = bcMars;
  engine.JDStart = 2415020.5;
  engine.JDStop = 2451544.5;
  engine.TimeScale = kTimeScaleUT;
  engine.TimeShiftMode = tsmSTZDST;
  engine.EclipseFilter.IsFiltered = true;
  const TTableTypeDialogModel model(engine);
  EXPECT_EQ(model.Settings().Body, bcMars);
  EXPECT_EQ(model.BodyText(), "Mars");
  EXPECT_EQ(model.RangeText(), "1900.00 - 2000.00");
  EXPECT_EQ(model.TimeScaleText(), "UT");
  EXPECT_EQ(model.TimeShiftText(), "+1h / DST");  // Berlin's zone
  EXPECT_TRUE(model.Settings().UseDST);
  EXPECT_EQ(model.PlaceText(), engine.Location.GetPlace());
  EXPECT_EQ(model.FilterText(), "filtered");
}

TEST(TableTypeDialogModelTest, TimeShiftTexts) {
  TTableSettings engine;
  TTableTypeDialogModel model(engine);
  EXPECT_EQ(model.TimeShiftText(), "");  // TD
  EXPECT_EQ(model.EquinoxText(), "of date");
  EXPECT_EQ(model.FilterText(), "off");
  model.ToggleTimeScale();
  EXPECT_EQ(model.TimeShiftText(), "\xC2\xB1" "0h");
  model.SetTimeShiftMode(tsmSTZ);
  EXPECT_EQ(model.TimeShiftText(), "+1h");
  TObserverData place;
  place.SetStdTimeZone(-5 * 3600);
  model.SetLocation(place);
  EXPECT_EQ(model.TimeShiftText(), "-5h");
  model.SelectType(ttEquinoxesAndSolstices);
  model.SetBody(bcMars);  // not offered by the seasons table
  EXPECT_EQ(model.Settings().Body, bcSun);
}

// A host that answers No and counts the questions.
class NoHost : public TBatchEngineHost {
 public:
  NoHost() : TBatchEngineHost(false) {}
  bool Ask(const std::string& question) override {
    ++Questions;
    return TBatchEngineHost::Ask(question);
  }
  int Questions = 0;
};

class TableTypeDialogApplyTest : public test::GeneratorFixture {
 protected:
  void SetUp() override {
    GeneratorFixture::SetUp();
    FEngine = std::make_unique<TTableEngine>(FNo, FDeltaT);
    RegisterStandardGenerators(*FEngine);
  }
  NoHost FNo;
};

// 500 years of lunar phases ask the size question and No leaves the engine as it was;
// 400 years (within 403) ask nothing and the engine takes every setting.
TEST_F(TableTypeDialogApplyTest, SizeQuestionGuardsTheEngine) {
  InsertSeasons(1900, 1910);
  Calculate(ttEquinoxesAndSolstices, bcSun, 1900, 1910);
  ASSERT_EQ(DataRows(), 11);

  TTableTypeDialogModel model(FEngine->GetSettings());
  model.SelectType(ttLunarPhases);
  model.SetTimeRange(JDOfYear(1500), JDOfYear(2000));
  model.ToggleTimeScale();
  EXPECT_FALSE(model.Apply(*FEngine));
  EXPECT_EQ(FNo.Questions, 1);
  EXPECT_EQ(FNo.LastQuestion(), kTableSizeQuestion);
  EXPECT_EQ(FEngine->GetTableType(), ttEquinoxesAndSolstices);
  EXPECT_EQ(FEngine->GetSettings().JDStart, JDOfYear(1900));
  EXPECT_EQ(FEngine->GetSettings().TimeScale, kTimeScaleTD);
  EXPECT_EQ(DataRows(), 11);
  EXPECT_EQ(Cell(0, 10), "1910");

  model.SetTimeRange(JDOfYear(1600), JDOfYear(2000));
  model.SetTimeShiftMode(tsmSTZ);
  TObserverData place;
  place.SetPlace("Test site");
  model.SetLocation(place);
  EXPECT_TRUE(model.Apply(*FEngine));
  EXPECT_EQ(FNo.Questions, 1);
  const TTableSettings& s = FEngine->GetSettings();
  EXPECT_EQ(s.TableType, ttLunarPhases);
  EXPECT_EQ(s.Body, bcMoon);
  EXPECT_EQ(s.JDStart, JDOfYear(1600));
  EXPECT_EQ(s.JDStop, JDOfYear(2000));
  EXPECT_EQ(s.TimeScale, kTimeScaleUT);
  EXPECT_EQ(s.TimeShiftMode, tsmSTZ);
  EXPECT_EQ(s.Location.GetPlace(), "Test site");
  EXPECT_FALSE(FEngine->GetHasData());  // the catalogue holds no phases: a new, empty table
}

}  // namespace
}  // namespace qv
