// Cost of one eclipse map: the curves from the catalogue record and the picture drawn
// from them (the land outline included), as the map panel and eclipse-map produce them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>

#include "catalogue/SolarEclipseCanon.h"
#include "catalogue/SolarEclipseRecords.h"
#include "eclipses/LunarEclipses.h"
#include "ephemeris/EphemerisContext.h"
#include "maps/LunarEclipseMap.h"
#include "maps/MapSvg.h"
#include "maps/SolarEclipseMap.h"
#include "time/DeltaTModel.h"

namespace {

// A record held in a map of column names to numbers or texts.
class TMapReader : public qv::TCatalogueFieldReader {
 public:
  using TValue = std::variant<double, std::string>;
  explicit TMapReader(std::map<std::string, TValue> values) : FValues(std::move(values)) {}
  double FieldAsFloat(std::string_view name) const override { return std::get<double>(Find(name)); }
  int FieldAsInteger(std::string_view name) const override {
    return static_cast<int>(std::lround(std::get<double>(Find(name))));
  }
  std::string FieldAsString(std::string_view name) const override { return std::get<std::string>(Find(name)); }

 private:
  const TValue& Find(std::string_view name) const {
    const auto it = FValues.find(std::string(name));
    if (it == FValues.end()) throw std::runtime_error("no column " + std::string(name));
    return it->second;
  }
  std::map<std::string, TValue> FValues;
};

TMapReader SolarRecord2024() {
  qv::TEphemerisContext ctx;
  for (const qv::TSolarCanonEntry& e : qv::SolarEclipseCanon(ctx, 2024, 2024)) {
    if (e.FType[0] != 'T') continue;
    const qv::TCatalogueRecord r = qv::SolarElementsRecord(e);
    std::map<std::string, TMapReader::TValue> values;
    const auto& columns = r.GetTable().Columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const auto& v = r.GetValues()[i];
      if (!v) continue;
      if (const auto* d = std::get_if<double>(&*v)) values[columns[i].Name] = *d;
      else if (const auto* n = std::get_if<std::int64_t>(&*v)) values[columns[i].Name] = static_cast<double>(*n);
      else values[columns[i].Name] = std::get<std::string>(*v);
    }
    return TMapReader(values);
  }
  throw std::runtime_error("no total eclipse in 2024");
}

// The total lunar eclipse of 2022 November 8 (numbers of the NASA canon, Moon
// polynomials fitted to JPL DE431).
TMapReader LunarRecord2022() {
  return TMapReader({{"CatNo", 9701.0},           {"JD0", 2459891.958587963},   {"SarosNum", 136.0},
                     {"LunaNum", 282.0},          {"Gamma", 2570.0},            {"MagPen", 24143.0},
                     {"MagUmbra", 13589.0},       {"DurationPen", 353.9 / 60},  {"DurationPar", 219.8 / 60},
                     {"DurationTot", 85.0 / 60},  {"EclType", std::string("T+")}, {"QSE", std::string("p-")},
                     {"RA0", 43.45058905},        {"RA1", 0.5168956195},        {"RA2", 0.000348278048},
                     {"DEC0", 16.8518546},        {"DEC1", 0.2004577833},       {"DEC2", -0.0007244152109},
                     {"R0", 0.002611353586},      {"R1", 1.00568887e-06},       {"R2", 1.616323757e-10}});
}

const qv::TLandRings& Land() {
  static const qv::TLandRings land = qv::LoadLandRings(std::string(QV_DATA_DIR) + "/Places/Land.txt");
  return land;
}

void BM_SolarEclipseMapCurves(benchmark::State& state) {
  qv::TBesselianElements e;
  e.ReadFromDataSet(SolarRecord2024(), qv::BuiltInDeltaTModel());
  for (auto _ : state) benchmark::DoNotOptimize(qv::SolarEclipseMap(e));
}
BENCHMARK(BM_SolarEclipseMapCurves)->Unit(benchmark::kMillisecond);

// Curves and the whole picture with land, graticule, labels and legend.
void BM_SolarEclipseMapDrawn(benchmark::State& state) {
  qv::TBesselianElements e;
  e.ReadFromDataSet(SolarRecord2024(), qv::BuiltInDeltaTModel());
  qv::TMapDrawOptions options;
  options.Land = &Land();
  options.Observer = qv::TMapObserver{32.78, -96.80, "Dallas"};
  for (auto _ : state) benchmark::DoNotOptimize(qv::EclipseMapSvg(qv::SolarEclipseMap(e), options));
}
BENCHMARK(BM_SolarEclipseMapDrawn)->Unit(benchmark::kMillisecond);

void BM_LunarEclipseMapDrawn(benchmark::State& state) {
  qv::TEphemerisContext ctx;
  qv::TLunarEclipse e;
  e.ReadFromDataSet(LunarRecord2022(), ctx.DeltaT());
  qv::TMapDrawOptions options;
  options.Land = &Land();
  for (auto _ : state) benchmark::DoNotOptimize(qv::EclipseMapSvg(qv::LunarEclipseMap(e, ctx), options));
}
BENCHMARK(BM_LunarEclipseMapDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
