#include "catalogue/CatalogueBuilder.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "catalogue/ApsideSearch.h"
#include "catalogue/CatalogueWriter.h"
#include "catalogue/LunarApsideSearch.h"
#include "catalogue/LunarEclipseCanonJobs.h"
#include "catalogue/LunarPhaseSearch.h"
#include "catalogue/PlanetPhenomena.h"
#include "catalogue/SeasonSearch.h"
#include "catalogue/SolarEclipseKinds.h"
#include "catalogue/SolarEclipseRecords.h"
#include "catalogue/TransitSearch.h"
#include "ephemeris/BodyCodes.h"
#include "files/FileWriter.h"
#include "ephemeris/LongTermCorrection.h"
#include "ephemeris/PlanetMagnitude.h"
#include "time/Calendars.h"

namespace qv {

namespace {

constexpr int kFirstYear = -2999;
constexpr int kLastYear = 3000;
// The outer planets' theories serve the tables from 1700 on (the table engine clamps
// the range of Uranus and Neptune there).
constexpr int kFirstYearOfUranusAndNeptune = 1700;
// Years of the solar eclipse canon per job.
constexpr int kSolarYearsPerJob = 1250;

// One unit of work and the table its rows go to.
struct TPlannedJob {
  std::string FTable;
  double FCost = 1;
  std::function<std::vector<TCatalogueRecord>(TEphemerisContext&)> FRun;
};

// Splits [from, to) into pieces of at most `size`.
std::vector<std::pair<Real, Real>> Split(Real from, Real to, Real size) {
  std::vector<std::pair<Real, Real>> pieces;
  for (Real a = from; a < to; a += size) pieces.emplace_back(a, std::min(to, a + size));
  return pieces;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> CheckedTables(const std::vector<std::string>& requested) {
  if (requested.empty()) return BuildableCatalogueTables();
  std::vector<std::string> tables;
  for (const std::string& name : requested) {
    auto it = std::find_if(BuildableCatalogueTables().begin(), BuildableCatalogueTables().end(),
                           [&](const std::string& t) { return Upper(t) == Upper(name); });
    if (it == BuildableCatalogueTables().end())
      throw std::invalid_argument("Table not built here (" + name + ").");
    if (std::find(tables.begin(), tables.end(), *it) == tables.end()) tables.push_back(*it);
  }
  // Always in the schema's order, so the file does not depend on the order asked for.
  std::sort(tables.begin(), tables.end());
  return tables;
}

void CheckOptions(const TCatalogueBuildOptions& o) {
  if (o.FYearFrom < kFirstYear || o.FYearTo > kLastYear || o.FYearFrom > o.FYearTo)
    throw std::invalid_argument("Years must satisfy " + std::to_string(kFirstYear) +
                                " <= from <= to <= " + std::to_string(kLastYear) + " (" +
                                std::to_string(o.FYearFrom) + ".." + std::to_string(o.FYearTo) +
                                ").");
  if (o.FJobs < 1 || o.FJobs > 64)
    throw std::invalid_argument("Jobs must be 1..64 (" + std::to_string(o.FJobs) + ").");
  if (o.FOutput.empty() || !o.FOutput.has_filename())
    throw std::invalid_argument("No output file given.");
}

std::vector<TPlannedJob> PlanJobs(const std::vector<std::string>& tables, int yearFrom,
                                  int yearTo) {
  // Events stop at the end of the program's allowed range (3000 January 1, 0:00): an
  // instant after it could be stored but never shown, and the date routines refuse it.
  const Real jdFrom = EpochToJD(yearFrom);
  const Real jdTo = std::min(EpochToJD(yearTo + 1), MaxJD);
  // The equinoxes and solstices of the last year lie after that end.
  const int lastSeasonYear = std::min(yearTo, kLastYear - 1);
  std::vector<TPlannedJob> jobs;
  auto requested = [&tables](const char* t) {
    return std::find(tables.begin(), tables.end(), t) != tables.end();
  };
  // When both canons are built, the lunar one takes its QSE codes from the solar canon's
  // eclipses instead of computing them again. The solar jobs are planned first (Table_08
  // sorts before Table_09 and Table_14), as the lunar numbering job waits for them.
  std::shared_ptr<TSolarEclipseKinds> solarKinds;
  if (requested("Table_08") && (requested("Table_09") || requested("Table_14"))) {
    const int from = std::max(yearFrom, kSolarCanonFirstYear);
    const int to = std::min(yearTo, kSolarCanonLastYear);
    if (from <= to) solarKinds = std::make_shared<TSolarEclipseKinds>((to - from) / kSolarYearsPerJob + 1);
  }
  for (const std::string& table : tables) {
    if (table == "Table_05") {
      for (int y = yearFrom; y <= lastSeasonYear; y += 250) {
        const int last = std::min(lastSeasonYear, y + 249);
        jobs.push_back({table, 0.08 * (last - y + 1), [y, last](TEphemerisContext& ctx) {
                          return SeasonRecords(ctx, y, last);
                        }});
      }
    } else if (table == "Table_06") {
      const long kFrom = LunationNear(jdFrom) - 1;
      const long kTo = LunationNear(jdTo) + 1;
      for (long k = kFrom; k < kTo; k += 600) {
        const long kEnd = std::min(kTo, k + 600);
        jobs.push_back({table, 1.0 * (kEnd - k), [=](TEphemerisContext& ctx) {
                          return LunarPhaseRecords(ctx, k, kEnd, jdFrom, jdTo);
                        }});
      }
    } else if (table == "Table_04") {
      for (auto [a, b] : Split(jdFrom, jdTo, 36525.0 * 0.5))
        jobs.push_back({table, 0.5 * static_cast<double>((b - a) / 27.3),
                        [a, b](TEphemerisContext& ctx) { return LunarApsideRecords(ctx, a, b); }});
      for (std::uint8_t body : {bcMercury, bcVenus, bcEarth, bcMars, bcJupiter, bcSaturn,
                                bcUranus, bcNeptune}) {
        const Real chunk = body <= bcEarth || body == bcMars ? 36525.0 * 10 : jdTo - jdFrom;
        for (auto [a, b] : Split(jdFrom, jdTo, chunk))
          jobs.push_back({table, 0.002 * static_cast<double>(b - a),
                          [=](TEphemerisContext& ctx) { return ApsideRecords(ctx, body, a, b); }});
      }
    } else if (table == "Table_08" || table == "Table_12") {
      // One computation gives both solar eclipse tables; each job counts the eclipses
      // from the canon's number mark before its years itself, so catalogue numbers do
      // not depend on the split.
      const bool canon = std::find(tables.begin(), tables.end(), "Table_08") != tables.end();
      const bool elements = std::find(tables.begin(), tables.end(), "Table_12") != tables.end();
      if (table == "Table_12" && canon) continue;
      const int from = std::max(yearFrom, kSolarCanonFirstYear);
      const int to = std::min(yearTo, kSolarCanonLastYear);
      for (int y = from; y <= to; y += kSolarYearsPerJob) {
        const int last = std::min(to, y + kSolarYearsPerJob - 1);
        jobs.push_back({table, 2.0 * (last - y + 1), [=](TEphemerisContext& ctx) {
                          std::vector<TSolarCanonEntry> entries;
                          try {
                            entries = SolarEclipseCanon(ctx, y, last);
                          } catch (...) {
                            if (solarKinds) solarKinds->Fail();
                            throw;
                          }
                          if (solarKinds)
                            solarKinds->Publish(EpochToJD(y), EpochToJD(last + 1), entries);
                          return SolarEclipseRecords(entries, canon, elements);
                        }});
      }
    } else if (table == "Table_09" || table == "Table_14") {
      // One canon gives both lunar eclipse tables; its jobs come in the order they need.
      const bool canon = std::find(tables.begin(), tables.end(), "Table_09") != tables.end();
      const bool polynomials = std::find(tables.begin(), tables.end(), "Table_14") != tables.end();
      if (table == "Table_14" && canon) continue;
      for (auto& job : LunarEclipseCanonJobs(yearFrom, yearTo, canon, polynomials,
                                             ComputedSolarEclipseKind, solarKinds))
        jobs.push_back({job.FTable, job.FCost, std::move(job.FRun)});
    } else if (table == "Table_13") {
      // Transits of Mercury (1600..2300) and Venus (-2000..3000); series are numbered
      // over the whole catalogue years of each planet, whatever years are asked for.
      for (int body : {0, 1})
        jobs.push_back({table, body == 0 ? 40.0 : 25.0, [=](TEphemerisContext& ctx) {
                          return TransitRecords(TransitCatalogue(ctx, body, yearFrom, yearTo));
                        }});
    } else if (table == "Table_10" || table == "Table_11") {
      const std::vector<std::uint8_t> bodies =
          table == "Table_11" ? std::vector<std::uint8_t>{bcMercury, bcVenus}
                              : std::vector<std::uint8_t>{bcMars, bcJupiter, bcSaturn, bcUranus,
                                                          bcNeptune};
      for (std::uint8_t body : bodies) {
        Real from = jdFrom;
        if (body == bcUranus || body == bcNeptune)
          from = std::max<Real>(jdFrom, EpochToJD(kFirstYearOfUranusAndNeptune));
        for (auto [a, b] : Split(from, jdTo, 36525.0 * 2.5))
          jobs.push_back({table, 0.03 * static_cast<double>(b - a) / (body <= bcVenus ? 1 : 3),
                          [=](TEphemerisContext& ctx) {
                            return PlanetPhenomenaRecords(ctx, body, a, b);
                          }});
      }
    }
  }
  return jobs;
}

std::string JoinTables(const std::vector<std::string>& tables) {
  std::string text;
  for (const std::string& t : tables) text += (text.empty() ? "" : ",") + t;
  return text;
}

// Computes the tables and writes them into `temporary`, the new empty file the writer
// made for the catalogue.
void WriteCatalogue(const std::filesystem::path& temporary, const TCatalogueBuildOptions& options,
                    const std::vector<std::string>& tables, TCatalogueBuildSummary& summary) {
  TCatalogueWriter writer;  // abandoned (closed) on every way out
  writer.Create(temporary);

  const std::vector<TPlannedJob> planned = PlanJobs(tables, options.FYearFrom, options.FYearTo);
  std::vector<std::vector<TCatalogueRecord>> results(planned.size());
  // done[i]: results[i] is complete (set by the job's thread after the results).
  std::vector<std::atomic<bool>> done(planned.size());
  std::vector<TCatalogueJob> jobs;
  std::vector<double> costs;
  for (std::size_t i = 0; i < planned.size(); ++i) {
    jobs.push_back([&planned, &results, &done, i](TEphemerisContext& ctx) {
      results[i] = planned[i].FRun(ctx);
      done[i].store(true, std::memory_order_release);
    });
    costs.push_back(planned[i].FCost);
  }
  // The rows go into the file in the jobs' order, so the file never depends on the
  // scheduling; while later jobs still run, the calling thread writes the finished ones.
  for (const std::string& t : tables) summary.FRowCounts[t] = 0;
  std::size_t written = 0;
  auto writeFinished = [&](bool all) {
    while (written < planned.size() && (all || done[written].load(std::memory_order_acquire))) {
      if (options.FCancel && *options.FCancel) throw ECatalogueCancelled();
      // A job may fill two tables (the solar canon and its elements): count by row.
      for (const TCatalogueRecord& r : results[written]) {
        writer.Insert(r);
        ++summary.FRowCounts[r.GetTable().Name];
      }
      results[written].clear();
      results[written].shrink_to_fit();
      ++written;
    }
  };
  std::atomic<bool> correctionsLoaded{false};
  auto setup = [&](TEphemerisContext& ctx) {
    ctx.FMagnitudeModel = kProgramMagnitudeModel;
    if (!options.FProgramFolder.empty() && OpenCorrectionFile(ctx, options.FProgramFolder))
      correctionsLoaded = true;
  };
  try {
    RunCatalogueJobs(jobs, costs, options.FJobs, setup, options.FProgress, options.FCancel,
                     [&] { writeFinished(false); });
  } catch (const EJobsCancelled&) {
    throw ECatalogueCancelled();
  }
  summary.FCorrectionsLoaded = correctionsLoaded;

  writeFinished(true);
  writer.SetMetadata("BuilderVersion", kCatalogueBuilderVersion);
  writer.SetMetadata("Engine",
                     "Moshier analytical theories fitted to JPL DE404 (planets, Moon), "
                     "IAU 1980 nutation; tabulated corrections (correction.dat) " +
                         std::string(summary.FCorrectionsLoaded ? "on" : "off"));
  writer.SetMetadata("DeltaTModel",
                     "none applied: every instant is TD (the program converts to UT with its "
                     "own Delta T model when it reads the rows)");
  writer.SetMetadata("MagnitudeModel", std::to_string(kProgramMagnitudeModel));
  writer.SetMetadata("YearFrom", std::to_string(options.FYearFrom));
  writer.SetMetadata("YearTo", std::to_string(options.FYearTo));
  writer.SetMetadata("Tables", JoinTables(tables));
  writer.Commit();
  if (options.FCancel && *options.FCancel) throw ECatalogueCancelled();
}

}  // namespace

const std::vector<std::string>& BuildableCatalogueTables() {
  static const std::vector<std::string> tables = {"Table_04", "Table_05", "Table_06", "Table_08",
                                                  "Table_09", "Table_10", "Table_11", "Table_12",
                                                  "Table_13", "Table_14"};
  return tables;
}

TCatalogueBuildSummary BuildCatalogue(const TCatalogueBuildOptions& options) {
  CheckOptions(options);
  const std::vector<std::string> tables = CheckedTables(options.FTables);
  std::error_code ec;
  // A folder that cannot be made (a read-only parent) is said as such: the write would
  // only find it missing.
  if (options.FOutput.has_parent_path() && !std::filesystem::create_directories(options.FOutput.parent_path(), ec) &&
      ec)
    throw ECatalogueBuildError("Cannot write " + options.FOutput.string() + ": cannot make the folder " +
                               options.FOutput.parent_path().string() + ": " + ec.message() + ".");
  if (std::filesystem::is_directory(options.FOutput, ec))
    throw std::invalid_argument("Output is a folder (" + options.FOutput.string() + ").");

  TCatalogueBuildSummary summary;
  // The one writer gives the file under a unique temporary name beside the output and
  // puts it in place when it is complete (keeping the permissions of the catalogue it
  // replaces, following a link, writing through a device).
  try {
    WriteFileByName(options.FOutput, [&](const std::filesystem::path& temporary) {
      WriteCatalogue(temporary, options, tables, summary);
    });
  } catch (const EFileWriteError& e) {
    throw ECatalogueBuildError(std::string(e.what()) + ".");
  }
  return summary;
}

}  // namespace qv
