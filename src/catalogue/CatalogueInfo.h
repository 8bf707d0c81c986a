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

}  // namespace qv
