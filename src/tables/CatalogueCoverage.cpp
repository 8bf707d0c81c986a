#include "tables/CatalogueCoverage.h"

#include <charconv>
#include <sstream>

namespace qv {

namespace {

bool ReadYear(const std::map<std::string, std::string>& metadata, const char* key, int& year) {
  const auto it = metadata.find(key);
  if (it == metadata.end()) return false;
  const std::string& text = it->second;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

TCatalogueCoverage CatalogueCoverage(const std::map<std::string, std::string>& metadata) {
  TCatalogueCoverage coverage;
  if (const auto version = metadata.find("BuilderVersion"); version != metadata.end())
    coverage.BuilderVersion = version->second;
  const auto tables = metadata.find("Tables");
  if (tables == metadata.end() || !ReadYear(metadata, "YearFrom", coverage.YearFrom) ||
      !ReadYear(metadata, "YearTo", coverage.YearTo))
    return coverage;
  std::stringstream list(tables->second);
  std::string table;
  while (std::getline(list, table, ','))
    if (!table.empty()) coverage.Tables.insert(table);
  coverage.Known = true;
  return coverage;
}

std::string CoverageGap(const TCatalogueCoverage& coverage, const std::set<std::string>& tables, int firstYear,
                        int lastYear) {
  if (!coverage.Known || tables.empty()) return {};
  std::string missing;
  for (const std::string& table : tables)
    if (!coverage.Tables.count(table)) missing += (missing.empty() ? "" : ", ") + table;
  if (!missing.empty())
    return "The catalogue holds no " + missing + ", which this table needs: it was built for " +
           [&] {
             std::string built;
             for (const std::string& t : coverage.Tables) built += (built.empty() ? "" : ", ") + t;
             return built.empty() ? std::string("no tables") : built;
           }() +
           ".";
  if (firstYear >= coverage.YearFrom && lastYear <= coverage.YearTo) return {};
  return "The catalogue holds the years " + std::to_string(coverage.YearFrom) + " to " +
         std::to_string(coverage.YearTo) + " only; this table asks for " + std::to_string(firstYear) + " to " +
         std::to_string(lastYear) + ", so events of the other years are missing.";
}

}  // namespace qv
