#pragma once
// Writes a new catalogue database file: the schema of schema/CatalogueSchema.h, the
// rows, and the metadata table, all in one transaction. Values are always bound as
// parameters, never written into the SQL text.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "catalogue/CatalogueRecord.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

// Any failure while writing a catalogue (file cannot be created, disk full, bad row).
class ECatalogueBuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Name of the metadata table: two text columns Key and Value.
inline constexpr const char* kCatalogueMetadataTable = "Metadata";

class TCatalogueWriter {
 public:
  TCatalogueWriter() = default;
  ~TCatalogueWriter();
  TCatalogueWriter(const TCatalogueWriter&) = delete;
  TCatalogueWriter& operator=(const TCatalogueWriter&) = delete;

  // Creates `file` (which must not exist yet), the catalogue's tables and indexes and
  // the metadata table, and starts the transaction. Throws ECatalogueBuildError.
  void Create(const std::filesystem::path& file);
  // Appends one row to its table.
  void Insert(const TCatalogueRecord& record);
  // Stores one metadata entry (replacing an earlier one of the same key).
  void SetMetadata(const std::string& key, const std::string& value);
  // Commits and closes the file; after this the file is a complete catalogue.
  void Commit();
  // Closes without committing (the file is then incomplete; the caller removes it).
  void Abandon();

 private:
  void Exec(const std::string& sql);
  sqlite3_stmt* InsertStatement(const TCatalogueTable& table);
  [[noreturn]] void Fail(const std::string& what);

  sqlite3* FDb = nullptr;
  std::map<std::string, sqlite3_stmt*> FInserts;  // by table name
  sqlite3_stmt* FMetadata = nullptr;
};

}  // namespace qv
