#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tables/GeneratorFixture.h"

namespace qv {
namespace {

// A host whose Cancel button is pressed during the n-th run of pending events after
// CancelAt(n).
class CancellingHost : public TBatchEngineHost {
 public:
  CancellingHost() : TBatchEngineHost(true) {}
  void CancelAt(int run) {
    FRuns = 0;
    FCancelAt = run;
  }
  void ProcessEvents() override {
    if (FCancelAt > 0 && ++FRuns == FCancelAt) {
      FCancelAt = 0;
      throw ECalculationCancelled();
    }
  }
  void ChartRebuild() override { ++ChartRebuilds; }
  int ChartRebuilds = 0;

 private:
  int FRuns = 0;
  int FCancelAt = 0;
};

// What the window shows of a table.
struct TShownTable {
  std::vector<std::string> Cells;
  int Cols = 0;
  bool HasData = false;
  TColumnSet PlotableCols;
  int Columns = 0;
  TTableType Type = ttEquinoxesAndSolstices;
  double JDStart = 0, JDStop = 0;
  std::int32_t TimeScale = 0;
  std::string TimePanel;
};

class CalculationCancelTest : public test::GeneratorFixture {
 protected:
  void SetUp() override {
    GeneratorFixture::SetUp();
    FEngine = std::make_unique<TTableEngine>(FCancelling, FDeltaT);
    RegisterStandardGenerators(*FEngine);
  }

  TShownTable Shown() const {
    TShownTable shown;
    const TCellGrid& g = Grid();
    for (int row = 0; row < g.GetRowCount(); ++row)
      for (int col = 0; col < g.GetColCount(); ++col) shown.Cells.push_back(g.GetCell(col, row));
    shown.Cols = g.GetColCount();
    shown.HasData = FEngine->GetHasData();
    shown.PlotableCols = FEngine->GetPlotableCols();
    shown.Columns = FEngine->DataTable().Count();
    const TTableSettings& s = FEngine->GetSettings();
    shown.Type = s.TableType;
    shown.JDStart = s.JDStart;
    shown.JDStop = s.JDStop;
    shown.TimeScale = s.TimeScale;
    shown.TimePanel = FEngine->GetStatusPanels()[1];
    return shown;
  }

  static void ExpectSame(const TShownTable& a, const TShownTable& b) {
    EXPECT_EQ(a.Cells, b.Cells);
    EXPECT_EQ(a.Cols, b.Cols);
    EXPECT_EQ(a.HasData, b.HasData);
    EXPECT_EQ(a.PlotableCols, b.PlotableCols);
    EXPECT_EQ(a.Columns, b.Columns);
    EXPECT_EQ(a.Type, b.Type);
    EXPECT_EQ(a.JDStart, b.JDStart);
    EXPECT_EQ(a.JDStop, b.JDStop);
    EXPECT_EQ(a.TimeScale, b.TimeScale);
    EXPECT_EQ(a.TimePanel, b.TimePanel);
  }

  CancellingHost FCancelling;
};

// A cancel before the generator starts, while it reads its records and after it has
// begun to overwrite the rows: the previous table and its settings come back each time.
TEST_F(CalculationCancelTest, CancelPutsBackThePreviousTableAndSettings) {
  InsertSeasons(1900, 2000);
  Calculate(ttEquinoxesAndSolstices, bcSun, 1900, 1950);
  ASSERT_EQ(DataRows(), 51);
  const TShownTable before = Shown();

  for (int run : {1, 2, 3}) {
    SCOPED_TRACE(run);
    FEngine->SetJDStart(JDOfYear(1960));
    FEngine->SetJDStop(JDOfYear(1990));
    FEngine->SetTimeScale(kTimeScaleUT);
    const int rebuilds = FCancelling.ChartRebuilds;
    FCancelling.CancelAt(run);
    EXPECT_THROW(FEngine->CalculateTable(), ECalculationCancelled);
    ExpectSame(Shown(), before);
    EXPECT_FALSE(FEngine->GetCalculating());
    EXPECT_EQ(FCancelling.ChartRebuilds, rebuilds + 1);
    EXPECT_EQ(Value(0, 50), 1950);
  }

  // The next calculation runs normally with the new settings.
  FEngine->SetJDStart(JDOfYear(1960));
  FEngine->SetJDStop(JDOfYear(1990));
  FEngine->CalculateTable();
  EXPECT_EQ(DataRows(), 31);
  EXPECT_EQ(Cell(0, 0), "1960");
}

// Without an earlier success there are no older settings: the current ones stay.
TEST_F(CalculationCancelTest, CancelOfTheFirstCalculationKeepsTheCurrentSettings) {
  InsertSeasons(1900, 1910);
  FEngine->SetJDStart(JDOfYear(1900));
  FEngine->SetJDStop(JDOfYear(1910));
  FWriter.Disconnect();
  FEngine->ConnectCatalogue(FFile);
  FConnected = true;
  FCancelling.CancelAt(2);
  EXPECT_THROW(FEngine->CalculateTable(), ECalculationCancelled);
  EXPECT_EQ(FEngine->GetSettings().JDStart, JDOfYear(1900));
  EXPECT_EQ(FEngine->GetSettings().JDStop, JDOfYear(1910));
  EXPECT_FALSE(FEngine->GetHasData());
  EXPECT_EQ(FEngine->DataTable().Count(), 0);
}

}  // namespace
}  // namespace qv
