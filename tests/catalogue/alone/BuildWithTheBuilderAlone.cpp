// A program that links the catalogue builder and nothing else: every library the builder
// uses must come with it. Builds the transits of 2000..2020 (their elements are fitted
// with the eclipse code's least squares) and checks the six of them are there.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "catalogue/CatalogueBuilder.h"

int main() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "qv-catalogue-alone";
  fs::create_directories(folder);
  qv::TCatalogueBuildOptions options;
  options.FYearFrom = 2000;
  options.FYearTo = 2020;
  options.FTables = {"Table_13"};
  options.FJobs = 1;
  options.FOutput = folder / "transits.db";
  int failures = 0;
  try {
    const qv::TCatalogueBuildSummary summary = qv::BuildCatalogue(options);
    // Mercury 2003, 2006, 2016, 2019; Venus 2004, 2012.
    const std::size_t rows = summary.FRowCounts.at("Table_13");
    if (rows != 6) {
      std::fprintf(stderr, "Table_13: %zu rows, expected 6\n", rows);
      ++failures;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    ++failures;
  }
  fs::remove_all(folder);
  std::printf("%d passed, %d failed\n", failures == 0 ? 1 : 0, failures);
  return failures == 0 ? 0 : 1;
}
