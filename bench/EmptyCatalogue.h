#pragma once
// An empty catalogue with the program's schema in the temporary folder, for the tables
// that compute their events (rise and set, twilight) and need the catalogue only as
// scratch space.
#include <filesystem>
#include <string>

#include "schema/CatalogueSchema.h"
#include "tables/CatalogueQuery.h"

namespace qv::bench {

inline std::filesystem::path EmptyCatalogue(const std::string& name) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove(file);
  TCatalogueQuery writer;
  writer.Connect(file, TCatalogueQuery::omCreate);
  for (const std::string& statement : CatalogueSchemaStatements()) {
    writer.ClearSQL();
    writer.AddLine(statement);
    writer.ExecSQL();
  }
  return file;
}

}  // namespace qv::bench
