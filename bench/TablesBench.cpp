// Speed of a long catalogue table: 5000 rows read from the catalogue through
// CalculateTable into the grid (the engine's whole road, refraction table included).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tables/CatalogueQuery.h"
#include "schema/CatalogueSchema.h"
#include "tables/StandardGenerators.h"
#include "tables/TableEngine.h"
#include "time/Calendars.h"
#include "time/DeltaTModel.h"

namespace {

constexpr int kRows = 5000;
constexpr int kFirstYear = -2000;  // to 2999: every instant inside the date range

// A scratch catalogue with 5000 years of seasons and 5000 lunations of phases.
class TBenchCatalogue {
 public:
  TBenchCatalogue() {
    FFile = std::filesystem::temp_directory_path() / "qv_tables_bench.db";
    std::filesystem::remove(FFile);
    qv::TCatalogueQuery q;
    q.Connect(FFile, qv::TCatalogueQuery::omCreate);
    Exec(q, "PRAGMA synchronous = OFF");
    Exec(q, "BEGIN");
    for (const std::string& statement : qv::CatalogueSchemaStatements()) Exec(q, statement);
    for (int k = 0; k < kRows; ++k) {
      const double jan1 = static_cast<double>(qv::EpochToJD(kFirstYear + k));
      q.ClearSQL();
      q.AddLine("INSERT INTO Table_05 (YEAR, LYear, JDSpring, JDSummer, JDAutumn, JDWinter, LSpring, "
                "LSummer, LAutumn, LWinter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {std::int64_t{kFirstYear + k}, 365.2422, jan1 + 79.3, jan1 + 172.1, jan1 + 265.6,
                 jan1 + 355.2, 92.8, 93.5, 89.6, 89.0});
      q.ExecSQL();
      const double newMoon = 2451550.1 + 29.530589 * k;
      for (int phase : {0, 2}) {
        q.ClearSQL();
        q.AddLine("INSERT INTO Table_06 (Type, Lunation, JD, l, b, r, dJD) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {std::int64_t{phase}, std::int64_t{k}, newMoon + 7.38 * phase, 1234567.0 + 1e4 * k,
                   -41234.0, 384400.0 - k, 29.53});
        q.ExecSQL();
      }
    }
    Exec(q, "COMMIT");
  }
  ~TBenchCatalogue() { std::filesystem::remove(FFile); }
  const std::filesystem::path& File() const { return FFile; }

 private:
  static void Exec(qv::TCatalogueQuery& q, const std::string& sql) {
    q.ClearSQL();
    q.AddLine(sql);
    q.ExecSQL();
  }
  std::filesystem::path FFile;
};

const TBenchCatalogue& Catalogue() {
  static const TBenchCatalogue catalogue;
  return catalogue;
}


void RunTable(benchmark::State& state, qv::TTableType type, std::uint8_t body, double jdStart,
              double jdStop) {
  qv::TBatchEngineHost host(true);
  qv::TDeltaTModel deltaT;
  qv::TTableEngine engine(host, deltaT);
  qv::RegisterStandardGenerators(engine);
  engine.ConnectCatalogue(Catalogue().File());
  engine.SetTableType(type);
  engine.SetBody(body);
  engine.SetJDStart(jdStart);
  engine.SetJDStop(jdStop);
  for (auto _ : state) {
    engine.CalculateTable();
    benchmark::DoNotOptimize(engine.Grid().GetRowCount());
  }
  state.counters["rows"] = engine.Grid().GetRowCount() - 2;
}

void BM_SeasonsTable5000Rows(benchmark::State& state) {
  RunTable(state, qv::ttEquinoxesAndSolstices, qv::bcSun,
           static_cast<double>(qv::EpochToJD(kFirstYear)),
           static_cast<double>(qv::EpochToJD(kFirstYear + kRows - 1)));
}

// The fixed cost of a calculation (refraction table, header, column sizing) for
// comparison: the same table with ten rows.
void BM_SeasonsTable10Rows(benchmark::State& state) {
  RunTable(state, qv::ttEquinoxesAndSolstices, qv::bcSun, static_cast<double>(qv::EpochToJD(1990)),
           static_cast<double>(qv::EpochToJD(1999)));
}

void BM_LunarPhasesTable5000Rows(benchmark::State& state) {
  RunTable(state, qv::ttLunarPhases, qv::bcMoon, 2451545.0, 2451550.1 + 29.530589 * kRows);
}

}  // namespace

BENCHMARK(BM_SeasonsTable5000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonsTable10Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LunarPhasesTable5000Rows)->Unit(benchmark::kMillisecond);
