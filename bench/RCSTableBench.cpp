// The rise/culmination/set table of the Moon for Berlin (the observer's defaults): one
// month, one year and ten years of months, each with its 190-day lead-in, on an empty
// scratch catalogue (the calculator alone: BM_RCSCalculatorDay in EphemerisBench). A
// 120-month table costs about 3850 calculator runs; the CLI run of that size is also
// timed as a whole process:
//   quorvane-cli table --type riseset --body Moon --months 2011-01:120 --catalogue F
//       --format text --no-progress --output /dev/null
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "EmptyCatalogue.h"
#include "tables/EngineHost.h"
#include "tables/RCSTableGenerator.h"
#include "tables/TableEngine.h"
#include "time/DeltaTModel.h"
#include "time/MonthRange.h"

namespace {

void BM_RCSTableMoonBerlin(benchmark::State& state) {
  const std::filesystem::path catalogue = qv::bench::EmptyCatalogue("qv_bench_rcs_catalogue.db");
  qv::TBatchEngineHost host(true);
  qv::TDeltaTModel deltaT;
  qv::TTableEngine engine(host, deltaT);
  engine.ConnectCatalogue(catalogue);
  engine.RegisterGenerator(qv::ttRCS, std::make_unique<qv::TRCSTableGenerator>());
  engine.SetTableType(qv::ttRCS);
  engine.SetBody(qv::bcMoon);
  qv::TRCSRange range;
  range.YearStart = 2011;
  range.MonthStart = 1;
  range.NumMonths = static_cast<std::int32_t>(state.range(0));
  qv::CompleteMonthRange(range);
  engine.SetRCSRange(range);
  for (auto _ : state) {
    engine.CalculateTable();
    benchmark::DoNotOptimize(engine.Grid().GetRowCount());
  }
  state.counters["calculator_runs"] = range.NumDays + 191;
  std::filesystem::remove(catalogue);
}
BENCHMARK(BM_RCSTableMoonBerlin)->Arg(1)->Arg(12)->Arg(120)->Unit(benchmark::kMillisecond);

}  // namespace
