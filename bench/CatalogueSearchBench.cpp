// Cost of the catalogue's event searches, one event (or one year of a planet's
// phenomena) per iteration: the figures behind the build time of the catalogue.
#include <benchmark/benchmark.h>

#include "catalogue/LunarApsideSearch.h"
#include "catalogue/LunarPhaseSearch.h"
#include "catalogue/PlanetPhenomena.h"
#include "catalogue/SeasonSearch.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/EphemerisContext.h"

namespace {

void BM_CatalogueSeasonsOfYear(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  int year = 1900;
  for (auto _ : state) benchmark::DoNotOptimize(qv::FindSeasons(ctx, year++ % 200 + 1900));
}
BENCHMARK(BM_CatalogueSeasonsOfYear);

void BM_CatalogueLunarPhase(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  long k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(qv::FindLunarPhase(ctx, k++ % 1000, 0));
}
BENCHMARK(BM_CatalogueLunarPhase);

void BM_CatalogueLunarPerigee(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  long k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(qv::FindLunarApside(ctx, k++ % 1000, false));
}
BENCHMARK(BM_CatalogueLunarPerigee);

void BM_CatalogueMercuryPhenomenaOfYear(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  for (auto _ : state)
    benchmark::DoNotOptimize(qv::FindPlanetPhenomena(ctx, qv::bcMercury, 2451545.0, 2451910.0));
}
BENCHMARK(BM_CatalogueMercuryPhenomenaOfYear)->Unit(benchmark::kMillisecond);

}  // namespace
