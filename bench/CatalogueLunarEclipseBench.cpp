// Cost of the lunar eclipse canon and the transit search of the catalogue builder.
#include <benchmark/benchmark.h>

#include "catalogue/LunarEclipseCanon.h"
#include "catalogue/LunarEclipseSearch.h"
#include "catalogue/TransitSearch.h"

namespace {

// One century of lunations (1237), geocentric circumstances only.
void BM_LunarEclipseSearchCentury(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  for (auto _ : state) benchmark::DoNotOptimize(qv::SearchLunarEclipses(ctx, 0, 1237));
}
BENCHMARK(BM_LunarEclipseSearchCentury)->Unit(benchmark::kMillisecond);

// The same century with the QSE codes from the engine's solar eclipses.
void BM_LunarEclipseEntriesWithQSECentury(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        qv::SearchLunarEclipseEntries(ctx, 0, 1237, qv::ComputedSolarEclipseKind));
}
BENCHMARK(BM_LunarEclipseEntriesWithQSECentury)->Unit(benchmark::kMillisecond);

// Counting eclipses for the catalogue numbers: one century.
void BM_CountLunarEclipsesCentury(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  for (auto _ : state) benchmark::DoNotOptimize(qv::CountLunarEclipses(ctx, 0, 1237, 0));
}
BENCHMARK(BM_CountLunarEclipsesCentury)->Unit(benchmark::kMillisecond);

// The Venus transit catalogue, -2000..3000 with series numbering.
void BM_VenusTransits(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  for (auto _ : state) benchmark::DoNotOptimize(qv::TransitCatalogue(ctx, 1, -2000, 3000));
}
BENCHMARK(BM_VenusTransits)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
