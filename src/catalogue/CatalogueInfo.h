#pragma once
// What a catalogue file holds: its metadata entries and the row count of each table.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace qv {

struct TCatalogueInfo {
  std::vector<std::pair<std::string, std::string>> FMetadata;     // key, value (by key)
  std::vector<std::pair<std::string, std::int64_t>> FRowCounts;  // tables of the schema
};

// Reads a catalogue read-only; throws ECatalogueBuildError (CatalogueWriter.h) when the
// file is missing or not a catalogue. A catalogue without the metadata table gives an
// empty FMetadata.
TCatalogueInfo ReadCatalogueInfo(const std::filesystem::path& file);

// What the catalogue holds, in words for the "Event catalogue" window, one line each:
// "Years -2999 to 3000" (when the metadata names them), "10 tables, 412345 events" (the
// tables with rows), "Built by catalogue builder 1.1" (when it says so).
std::string CatalogueSummary(const TCatalogueInfo& info);

}  // namespace qv
