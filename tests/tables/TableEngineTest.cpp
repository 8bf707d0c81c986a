#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "ephemeris/VectorState.h"
#include "support/UpperVectorState.h"
#include "tables/CatalogueFixture.h"
#include "tables/TableEngine.h"
#include "time/Calendars.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

// A host that records what the engine asked of it.
class RecordingHost : public TEngineHost {
 public:
  bool Ask(const std::string& question) override {
    ++Questions;
    LastQuestion = question;
    return Answer;
  }
  void ShowMessage(const std::string&) override {}
  void Progress(bool visible) override {
    visible ? ++ProgressShown : ++ProgressFreed;
    if (DuringEvents) DuringEvents();
  }
  void ProcessEvents() override {
    ++EventRuns;
    if (DuringEvents) DuringEvents();
  }
  void ChartRebuild() override { ++ChartRebuilds; }

  bool Answer = true;
  int Questions = 0;
  std::string LastQuestion;
  int ProgressShown = 0;
  int ProgressFreed = 0;
  int EventRuns = 0;
  int ChartRebuilds = 0;
  // What the toolkit does while the engine lets it run (e.g. drawing).
  std::function<void()> DuringEvents;
};

// A generator whose body is a test lambda.
class LambdaGenerator : public TTableGenerator {
 public:
  explicit LambdaGenerator(std::function<void(TTableEngine&)> body) : FBody(std::move(body)) {}
  void WriteHeader(TTableEngine& engine) override {
    engine.BeginHeader(3);
    engine.HeaderCaption(0, "Lunation");
    engine.GroupCaption(1, 2, "New Moon");
    engine.ColumnCaption(1, "Date / JD");
    engine.ColumnCaption(2, "Distance" + engine.DistanceSuffix(engine.GetBody()));
  }
  void Generate(TTableEngine& engine) override { FBody(engine); }

 private:
  std::function<void(TTableEngine&)> FBody;
};

class TableEngineTest : public test::CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    FEngine = std::make_unique<TTableEngine>(FHost, FDeltaT);
  }

  void Register(TTableType type, std::function<void(TTableEngine&)> body) {
    FEngine->RegisterGenerator(type, std::make_unique<LambdaGenerator>(std::move(body)));
  }

  RecordingHost FHost;
  TDeltaTModel FDeltaT;
  std::unique_ptr<TTableEngine> FEngine;
};

double JDOfEpoch(double year) { return static_cast<double>(EpochToJD(year)); }

TEST_F(TableEngineTest, ClampsTheTimeRangeByTypeAndBody) {
  struct Case {
    TTableType type;
    std::uint8_t body;
    double start, stop;          // years
    double wantStart, wantStop;  // years
  };
  const Case cases[] = {
      {ttGT, 0, -1000, 2500, 1600, 2300},
      {ttGT, 1, -1000, 2500, -1000, 2500},
      {ttTT, 0, 1700, 1800, 1700, 1800},
      {tt5MCSE, 10, -2999, 0, -2000, 0},
      {tt5MCLE, 9, -2500, 0, -2000, 0},
      {ttConjunctionsAndOppositions, 6, 1500, 1800, 1700, 1800},
      {ttConjunctionsAndOppositions, 7, 1500, 1800, 1700, 1800},
      {ttConjunctionsAndOppositions, 5, 1500, 1800, 1500, 1800},
      {ttLunarPhases, 9, -2999, 2999, -2999, 2999},
  };
  for (const Case& c : cases) {
    Register(c.type, [](TTableEngine& e) { e.SetDataRowCount(0); });
    FEngine->SetTableType(c.type);
    FEngine->SetBody(c.body);
    FEngine->SetJDStart(JDOfEpoch(c.start));
    FEngine->SetJDStop(JDOfEpoch(c.stop));
    FEngine->CalculateTable();
    EXPECT_DOUBLE_EQ(FEngine->GetSettings().JDStart, JDOfEpoch(c.wantStart)) << c.type << "/" << int(c.body);
    EXPECT_DOUBLE_EQ(FEngine->GetSettings().JDStop, JDOfEpoch(c.wantStop)) << c.type << "/" << int(c.body);
  }
}

// The window's host runs the toolkit's drawing code, which may leave the upper vector
// state in use: the generator's maths must not run in it (each library call would pay a
// transition penalty), neither at its start nor after the events it lets run.
TEST_F(TableEngineTest, GeneratorsComputeWithTheUpperVectorStateClear) {
  if (!UpperVectorStateInUse().has_value()) GTEST_SKIP() << "the processor cannot tell the vector state";
  FHost.DuringEvents = [] { test::MarkUpperVectorStateInUse(); };
  int steps = 0;
  int inUse = 0;
  Register(ttLunarPhases, [&](TTableEngine& e) {
    for (int i = 0; i < 2000; ++i) {
      if (UpperVectorStateInUse().value_or(true)) ++inUse;
      ++steps;
      e.StepProgress(false, false, 200);
    }
    e.SetDataRowCount(0);
  });
  FEngine->SetTableType(ttLunarPhases);
  test::MarkUpperVectorStateInUse();
  FEngine->CalculateTable();
  EXPECT_EQ(steps, 2000);
  EXPECT_GE(FHost.EventRuns, 10);
  EXPECT_EQ(inUse, 0);
  ClearUpperVectorState();
}

TEST_F(TableEngineTest, RangeBoundsOutsideTheAllowedRangeAreIgnored) {
  FEngine->SetJDStart(2451545.0);
  FEngine->SetJDStart(625673.0);
  FEngine->SetJDStop(2816788.0);
  FEngine->SetJDStop(std::nan(""));
  EXPECT_DOUBLE_EQ(FEngine->GetSettings().JDStart, 2451545.0);
  EXPECT_DOUBLE_EQ(FEngine->GetSettings().JDStop, 2415020.5);
  FEngine->SetJDStart(625673.5);
  FEngine->SetJDStop(2816787.5);
  EXPECT_DOUBLE_EQ(FEngine->GetSettings().JDStart, 625673.5);
  EXPECT_DOUBLE_EQ(FEngine->GetSettings().JDStop, 2816787.5);
}

TEST_F(TableEngineTest, SizeQuestionAboveTheYearLimit) {
  EXPECT_TRUE(FEngine->ConfirmTableSize(ttLunarPhases, 9, 400 * 365.25));
  EXPECT_EQ(FHost.Questions, 0);
  FHost.Answer = false;
  EXPECT_FALSE(FEngine->ConfirmTableSize(ttLunarPhases, 9, 500 * 365.25));
  EXPECT_EQ(FHost.LastQuestion,
            "The resulting table will probably contain more than 5000 rows.\r\n Do you wish to continue ? ");
  EXPECT_FALSE(FEngine->ConfirmTableSize(ttPeriapsisAndApoapsis, 9, -377 * 365.25));  // |span|
  EXPECT_TRUE(FEngine->ConfirmTableSize(ttPeriapsisAndApoapsis, 9, 376.4 * 365.25));  // rounds to 376
  EXPECT_TRUE(FEngine->ConfirmTableSize(tt5MCSE, 10, 5000 * 365.25));                // no limit
  EXPECT_EQ(FHost.Questions, 2);
}

TEST_F(TableEngineTest, TimeScaleAndModeDecideTheShift) {
  FEngine->SetTimeScale(kTimeScaleUT);
  FEngine->SetTimeShiftMode(tsmSTZDST);
  EXPECT_EQ(FEngine->GetSettings().TimeShift, 3600);
  EXPECT_TRUE(FEngine->GetSettings().UseDST);
  FEngine->SetTimeScale(kTimeScaleTD);
  EXPECT_EQ(FEngine->GetSettings().TimeShift, 0);
  EXPECT_FALSE(FEngine->GetSettings().UseDST);
  EXPECT_EQ(FEngine->GetStatusPanels()[2], "TD");
  FEngine->SetTimeScale(kTimeScaleUT);
  EXPECT_EQ(FEngine->GetSettings().TimeShift, 3600);
  EXPECT_TRUE(FEngine->GetSettings().UseDST);
  EXPECT_EQ(FEngine->GetStatusPanels()[2], "UT+1h *");
  FEngine->SetTimeShiftMode(tsmMLT);
  EXPECT_EQ(FEngine->GetSettings().TimeShift, 3243);
  EXPECT_FALSE(FEngine->GetSettings().UseDST);
}

TEST_F(TableEngineTest, ReadsCatalogueRecordsIntoColumnsAndCells) {
  // Two new moons of Table_06: instant, ecliptic position (x 10^4 deg), distance km.
  const char* insert = "INSERT INTO Table_06 (Type, Lunation, JD, l, b, r, dJD) VALUES (?, ?, ?, ?, ?, ?, ?)";
  Exec(insert, {std::int64_t{0}, std::int64_t{0}, 2451550.25, 900000.0, 0.0, 384400.0, 29.5});
  Exec(insert, {std::int64_t{2}, std::int64_t{0}, 2451565.25, 2700000.0, 0.0, 400000.0, 0.0});
  Exec(insert, {std::int64_t{0}, std::int64_t{1}, 2451579.75, 1200000.0, -50000.0, 360000.0, 29.6});
  FWriter.Disconnect();
  FEngine->ConnectCatalogue(FFile);

  double ra = 0, dec = 0;
  Register(ttLunarPhases, [&](TTableEngine& e) {
    e.SetAllowedBodies({bcMoon});
    e.SetBody(bcMoon);
    e.SetPlotableCols({2});
    e.DefineColumn(0, qtyNone, "Lunation", 0);
    e.DefineColumn(1, qtyJulianDay, "Instant of new moon", 3);
    e.DefineColumn(2, qtyR, "New moon / Geocentric distance", 0);
    TCatalogueQuery& q = e.Query();
    q.AddLine("SELECT * FROM Table_06 WHERE (");
    q.AddLine("(JD >= " + SqlFloatText(e.GetSettings().JDStart) + ") AND");
    q.AddLine("(JD <= " + SqlFloatText(e.GetSettings().JDStop) + "))");
    q.AddLine("ORDER BY JD");
    int rows = 0;
    for (q.Open(); !q.Eof(); q.Next()) {
      if (q.FieldAsInteger("Type") != 0) continue;
      e.AddValue(0, q.FieldAsInteger("Lunation"));
      const double jd = e.FieldAsTime("JD");
      e.AddValue(1, jd);
      double lon = 0, lat = 0, dist = 0;
      e.FieldAsPosition("l", "b", "r", jd, lon, lat, dist);
      if (rows == 0) {
        ra = lon;
        dec = lat;
      }
      e.AddValue(2, dist);
      e.StepProgress(false, false, 200);
      ++rows;
    }
    e.SetDataRowCount(rows);
    for (int r = 0; r < rows; ++r) {
      e.SetDataRowColor(r);
      e.Grid().SetCell(0, r + 2, e.CellText(0, r, false));
      e.Grid().SetCell(1, r + 2, e.TimeCellText(1, r));
      e.Grid().SetCell(2, r + 2, e.CellText(2, r, false));
      e.StepProgress(true, false, 200);
    }
  });
  FEngine->SetTableType(ttLunarPhases);
  FEngine->SetBody(bcMoon);  // as the table-type dialog sets it for this type
  FEngine->SetJDStart(2451545.0);
  FEngine->SetJDStop(2451600.0);
  FEngine->SetTimeFmt(tfBoth);
  FEngine->SetReferenceFrame(rfEquatorial);
  FEngine->CalculateTable();

  const TCellGrid& g = FEngine->Grid();
  EXPECT_TRUE(FEngine->GetHasData());
  EXPECT_FALSE(FEngine->GetCalculating());
  ASSERT_EQ(g.GetRowCount(), 4);
  EXPECT_EQ(g.GetCell(0, 0), "Lunation");
  ASSERT_NE(g.MergedRangeAt(0, 1), nullptr);
  EXPECT_EQ(g.MergedRangeAt(2, 0)->Col, 1);
  EXPECT_EQ(g.GetCell(2, 1), "Distance [km]");
  EXPECT_EQ(g.GetCell(0, 3), "1");
  EXPECT_EQ(g.GetCell(1, 2), "2000-01-06  18:00:00\r\n2451550.25000");  // TD, no shift
  EXPECT_EQ(g.GetCell(2, 2), "384400");
  EXPECT_EQ(g.GetRowColor(2), FEngine->GetColors()[0]);
  EXPECT_EQ(g.GetRowColor(3), FEngine->GetColors()[1]);
  EXPECT_EQ(g.GetDefaultRowHeight(), 33);
  // Ecliptic longitude 90 deg, latitude 0 is right ascension 90 deg and declination
  // equal to the obliquity (23.44 deg at 2000).
  EXPECT_NEAR(ra, 90.0, 1e-9);
  EXPECT_NEAR(dec, 23.4392, 1e-3);
  EXPECT_EQ(FHost.ChartRebuilds, 1);

  // In UT the instants are converted with Delta T (63.8 s in 2000).
  FEngine->SetTimeScale(kTimeScaleUT);
  FEngine->CalculateTable();
  const double ut = static_cast<double>(FEngine->DataTable().SeriesByID(1)->Item(0).GetValue());
  EXPECT_NEAR((2451550.25 - ut) * 86400, 63.8, 0.5);
  EXPECT_EQ(FEngine->Grid().GetCell(1, 2).substr(0, 20), "2000-01-06  17:58:56");  // no time shift
}

TEST_F(TableEngineTest, DistancesComeOutInAU) {
  Exec("INSERT INTO Table_04 (BODY, Type, JD, r) VALUES (9, 'P', 2451550.0, 356400.0)");
  Exec("INSERT INTO Table_04 (BODY, Type, JD, r) VALUES (9, 'N', 2451560.0, 25695.553)");
  Exec("INSERT INTO Table_04 (BODY, Type, JD, r) VALUES (4, 'P', 2451570.0, 49500000.0)");
  FWriter.Disconnect();
  FEngine->ConnectCatalogue(FFile);
  TCatalogueQuery& q = FEngine->Query();
  q.AddLine("SELECT * FROM Table_04 ORDER BY JD");
  q.Open();
  FEngine->SetBody(bcMoon);
  EXPECT_NEAR(FEngine->FieldAsDistance("r"), 356400.0e3 / 1.4959787e11, 1e-15);
  q.Next();
  EXPECT_NEAR(FEngine->FieldAsDistance("r", dsAU1E7), 0.0025695553, 1e-12);
  q.Next();
  FEngine->SetBody(bcJupiter);
  EXPECT_NEAR(FEngine->FieldAsDistance("r"), 4.95, 1e-12);
  EXPECT_NEAR(FEngine->FieldAsAngle("r"), 4950.0, 1e-9);
  EXPECT_NEAR(FEngine->FieldAsHundredths("r"), 495000.0, 1e-9);
}

TEST_F(TableEngineTest, TypeWithoutGeneratorFailsCleanly) {
  Register(ttEquinoxesAndSolstices, [](TTableEngine& e) {
    e.DefineColumn(0, qtyNone, "Year", 0);
    e.AddValue(0, 2000);
    e.SetDataRowCount(1);
  });
  FEngine->CalculateTable();
  ASSERT_TRUE(FEngine->GetHasData());
  FEngine->SetTableType(ttRCS);
  try {
    FEngine->CalculateTable();
    FAIL() << "a type without generator must be reported";
  } catch (const ETableEngineError& e) {
    EXPECT_STREQ(e.what(), "No generator for the table type \"Times of rise, culmination, and set\".");
  }
  EXPECT_FALSE(FEngine->GetHasData());
  EXPECT_FALSE(FEngine->GetCalculating());
  EXPECT_EQ(FEngine->DataTable().Count(), 0);
  EXPECT_EQ(FEngine->Grid().GetCell(0, 0), "Times of rise, culmination, and set");
}

TEST_F(TableEngineTest, FailingGeneratorReleasesProgressAndKeepsItsRows) {
  Register(ttEquinoxesAndSolstices, [](TTableEngine& e) {
    e.DefineColumn(0, qtyNone, "Year", 0);
    for (int i = 0; i < 2500; ++i) {
      e.AddValue(0, i);
      e.StepProgress(false, false, 200);
    }
    e.AddValue(5, 1);  // no such column
  });
  EXPECT_THROW(FEngine->CalculateTable(), ETableEngineError);
  EXPECT_FALSE(FEngine->GetCalculating());
  EXPECT_EQ(FHost.ProgressShown, 1);  // at step 2000
  EXPECT_EQ(FHost.ProgressFreed, 1);
  EXPECT_EQ(FEngine->DataTable().SeriesByID(0)->Count(), 2500);
  EXPECT_EQ(FHost.ChartRebuilds, 0);
}

TEST_F(TableEngineTest, StepProgressShowsTheWindowAfterTenStepsOfEvents) {
  Register(ttEquinoxesAndSolstices, [](TTableEngine& e) {
    for (int i = 0; i < 1999; ++i) e.StepProgress(false, false, 200);
  });
  FEngine->CalculateTable();
  EXPECT_EQ(FHost.ProgressShown, 0);
  Register(ttEquinoxesAndSolstices, [](TTableEngine& e) {
    e.StepProgress(false, true, 15);  // shown at once
    e.StepProgress(false, true, 0);   // a zero step must not divide by zero
  });
  FHost.EventRuns = 0;
  FEngine->CalculateTable();
  EXPECT_EQ(FHost.ProgressShown, 1);
  EXPECT_EQ(FHost.ProgressFreed, 1);
  EXPECT_EQ(FHost.EventRuns, 3);  // once before the generator, then at counters 0 and 1
}

TEST_F(TableEngineTest, TitlesNameBodyAndPlace) {
  struct Case {
    TTableType type;
    std::uint8_t body;
    const char* title;
  };
  const Case cases[] = {
      {ttPeriapsisAndApoapsis, 9, "Moon in perigee, apogee, and nodes"},
      {ttPeriapsisAndApoapsis, 13, "Earth in perihelion and aphelion"},
      {ttPeriapsisAndApoapsis, 4, "Jupiter in perihelion, aphelion, and nodes"},
      {ttConjunctionsAndElongations, 1, "Conjunctions, greatest elongations, and stations of Venus"},
      {ttConjunctionsAndOppositions, 3, "Conjunctions, oppositions, and stations of Mars"},
      {ttSE, 10, "Local circumstances of solar eclipses - Berlin (Germany)"},
      {ttGT, 0, "Transits of Mercury, geocentric phase"},
      {ttTT, 1, "Local circumstances of Venus transits - Berlin (Germany)"},
      {ttRCS, 9, "Times of rise, culmination, and set for Moon - Berlin (Germany) (program convention: geometric horizon, refraction at 20 \xC2\xB0" "C and 1010 hPa)"},
      {ttLunarPhases, 9, "Phases of the Moon"},
  };
  for (const Case& c : cases) {
    FEngine->SetTableType(c.type);
    FEngine->SetBody(c.body);
    EXPECT_EQ(FEngine->TableTitle(), c.title);
  }
}

TEST_F(TableEngineTest, CellTextsOfMissingAndUnavailableValues) {
  Register(ttEquinoxesAndSolstices, [](TTableEngine& e) {
    e.DefineColumn(0, qtyJulianDay, "Instant", 3);
    e.DefineColumn(1, qtyTimeSpan, "Length", 1);
    e.AddValue(0, 2451545.0);
    e.AddValue(1, 365.2422);
    e.DataTable().SeriesByID(1)->Item(0).SetState(TDataItem::kStateNotAvailable);
    e.SetDataRowCount(1);
  });
  FEngine->SetTimeFmt(tfJD);
  FEngine->CalculateTable();
  EXPECT_EQ(FEngine->TimeCellText(0, 0), "2451545.00000");
  EXPECT_EQ(FEngine->TimeCellText(0, 1), "");  // no value 1
  EXPECT_EQ(FEngine->TimeCellText(1, 0), "");  // not an instant column
  EXPECT_EQ(FEngine->CellText(1, 0, false), "n.a.");
  EXPECT_EQ(FEngine->CellText(7, 0, false), "");  // no column 7
  EXPECT_EQ(FEngine->Grid().GetDefaultRowHeight(), 19);
}

}  // namespace
}  // namespace qv
