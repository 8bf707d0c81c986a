// The ephemeris engine's hot paths: the apparent places of the Sun, the Moon and a planet,
// and one day of the rise/culmination/set calculator (the unit of work of the rise/set
// table, which runs it once per day).
//
// Each iteration moves the instant by a fraction of a day, so no position comes from the
// context's caches keyed on the exact Julian day; the calculator is started on a new day.
#include <benchmark/benchmark.h>

#include "ephemeris/EphemerisContext.h"
#include "ephemeris/Moon.h"
#include "ephemeris/MoonTheory.h"
#include "ephemeris/PlanetApparent.h"
#include "ephemeris/RCSCalculator.h"
#include "ephemeris/Sun.h"
#include "observer/ObserverData.h"

namespace {

constexpr qv::Real kStartJD = 2458849.5;  // 2020 January 1, 0:00
constexpr qv::Real kStepDays = 0.0137;     // about 20 minutes

void BM_SunApparentEquatorial(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  qv::TRectangular rect;
  qv::TSpherical place;
  qv::Real jd = kStartJD;
  for (auto _ : state) {
    qv::SunApparentEquatorial(ctx, jd, rect, place);
    benchmark::DoNotOptimize(place);
    jd += kStepDays;
  }
}
BENCHMARK(BM_SunApparentEquatorial);

void BM_MoonApparentEquatorial(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  qv::TRectangular rect;
  qv::TSpherical place;
  qv::Real jd = kStartJD;
  for (auto _ : state) {
    qv::MoonApparentEquatorial(ctx, jd, rect, place);
    benchmark::DoNotOptimize(place);
    jd += kStepDays;
  }
}
BENCHMARK(BM_MoonApparentEquatorial);

// The lunar theory alone, in full and as its larger terms (the Earth's offset from the
// barycentre, the apsides' scan).
void BM_LunarTheoryOfDate(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  qv::Real jd = kStartJD;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qv::LunarTheoryOfDate(ctx, jd));
    jd += kStepDays;
  }
}
BENCHMARK(BM_LunarTheoryOfDate);

void BM_LunarMainTerms(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  qv::Real jd = kStartJD;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qv::LunarMainTerms(ctx, jd));
    jd += kStepDays;
  }
}
BENCHMARK(BM_LunarMainTerms);

// Mars: light time (two places of the planet, the second carried along their chord),
// aberration and the Earth at two instants, i.e. four evaluations of the planetary theory.
void BM_MarsApparentEquatorial(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  qv::TRectangular rect;
  qv::TSpherical place;
  qv::Real jd = kStartJD;
  for (auto _ : state) {
    qv::PlanetApparent(ctx, 3, jd, qv::TPositionOptions{}, rect, place);
    benchmark::DoNotOptimize(place);
    jd += kStepDays;
  }
}
BENCHMARK(BM_MarsApparentEquatorial);

// One calculator day for Berlin (the observer's defaults); argument: body code.
void BM_RCSCalculatorDay(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  qv::TRCSCalculator calculator(ctx);
  calculator.SetObserverData(qv::TObserverData{});
  calculator.SetBody(static_cast<std::uint8_t>(state.range(0)));
  qv::Real jd = kStartJD;
  for (auto _ : state) {
    calculator.SetJDStart(jd);
    calculator.Calculate();
    benchmark::DoNotOptimize(calculator.GetRCount());
    jd += 1.0;
  }
}
BENCHMARK(BM_RCSCalculatorDay)->Arg(10)->Arg(9)->Arg(3);

}  // namespace
