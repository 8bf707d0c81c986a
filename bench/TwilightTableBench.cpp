// The twilight table for Berlin (the observer's defaults): a year and ten years of
// nights through the table engine, on an empty scratch catalogue; the night's search
// alone in BM_TwilightNight.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ephemeris/EphemerisContext.h"
#include "ephemeris/TwilightCalculator.h"
#include "EmptyCatalogue.h"
#include "tables/EngineHost.h"
#include "tables/TableEngine.h"
#include "tables/TwilightTableGenerator.h"
#include "time/DeltaTModel.h"
#include "time/MonthRange.h"

namespace {

void BM_TwilightTableBerlin(benchmark::State& state) {
  const std::filesystem::path catalogue = qv::bench::EmptyCatalogue("qv_bench_twilight_catalogue.db");
  qv::TBatchEngineHost host(true);
  qv::TDeltaTModel deltaT;
  qv::TTableEngine engine(host, deltaT);
  engine.ConnectCatalogue(catalogue);
  engine.RegisterGenerator(qv::ttTwilight, std::make_unique<qv::TTwilightTableGenerator>());
  engine.SetTableType(qv::ttTwilight);
  qv::TRCSRange range;
  range.YearStart = 2026;
  range.MonthStart = 1;
  range.NumMonths = static_cast<std::int32_t>(state.range(0));
  qv::CompleteMonthRange(range);
  engine.SetRCSRange(range);
  for (auto _ : state) {
    engine.CalculateTable();
    benchmark::DoNotOptimize(engine.Grid().GetRowCount());
  }
  state.counters["nights"] = range.NumDays;
  std::filesystem::remove(catalogue);
}
BENCHMARK(BM_TwilightTableBerlin)->Arg(12)->Arg(120)->Unit(benchmark::kMillisecond);

void BM_TwilightNight(benchmark::State& state) {
  qv::TEphemerisContext context;
  qv::TTwilightCalculator calculator(context);
  calculator.SetObserver(qv::TObserverData(), {}, {});
  double noon = 2461042.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(calculator.Night(noon).DarkWithoutMoonLength);
    noon += 1;
  }
}
BENCHMARK(BM_TwilightNight)->Unit(benchmark::kMicrosecond);

}  // namespace
