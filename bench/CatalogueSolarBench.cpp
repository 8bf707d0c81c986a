// Cost of the solar eclipse canon: one eclipse (elements fitted from seven hourly Moon
// places and three Sun places, greatest eclipse, type along the central line) and the
// existence test used for catalogue numbers and Saros series ends.
#include <benchmark/benchmark.h>

#include "catalogue/SolarEclipseSearch.h"

namespace {

void BM_ComputeSolarEclipse(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  long k = 218;  // 2017 August 21, then every sixth lunation (mostly eclipses)
  for (auto _ : state) {
    benchmark::DoNotOptimize(qv::ComputeSolarEclipse(ctx, k));
    k = k >= 1218 ? 218 : k + 6;
  }
}
BENCHMARK(BM_ComputeSolarEclipse);

void BM_SolarEclipseOccurs(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  long k = -24000;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qv::SolarEclipseOccurs(ctx, k));
    k = k >= 24000 ? -24000 : k + 1;
  }
}
BENCHMARK(BM_SolarEclipseOccurs);

}  // namespace
