#include "catalogue/CatalogueWriter.h"

#include <sqlite3.h>

#include <system_error>

namespace qv {

TCatalogueWriter::~TCatalogueWriter() { Abandon(); }

void TCatalogueWriter::Fail(const std::string& what) {
  std::string message = what;
  if (FDb) message += ": " + std::string(sqlite3_errmsg(FDb));
  throw ECatalogueBuildError(message + ".");
}

void TCatalogueWriter::Exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(FDb, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string text = error ? error : "unknown error";
    sqlite3_free(error);
    throw ECatalogueBuildError("Cannot write the catalogue (" + text + ").");
  }
}

void TCatalogueWriter::Create(const std::filesystem::path& file) {
  Abandon();
  std::error_code ec;
  // The one file it may find is the empty one made for it under a unique name.
  if (std::filesystem::exists(file, ec) && std::filesystem::file_size(file, ec) != 0)
    throw ECatalogueBuildError("File exists already (" + file.string() + ").");
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.string().c_str(), &FDb, flags, nullptr) != SQLITE_OK)
    Fail("Cannot create the catalogue file " + file.string());
  // The file is private to the builder until it is renamed into place, so the rollback
  // journal buys nothing: a failed build discards the whole file.
  Exec("PRAGMA journal_mode = OFF");
  Exec("PRAGMA synchronous = OFF");
  Exec("BEGIN");
  for (const std::string& statement : CatalogueSchemaStatements()) Exec(statement);
  Exec(std::string("CREATE TABLE ") + kCatalogueMetadataTable +
       " (Key TEXT PRIMARY KEY, Value TEXT)");
}

sqlite3_stmt* TCatalogueWriter::InsertStatement(const TCatalogueTable& table) {
  auto it = FInserts.find(table.Name);
  if (it != FInserts.end()) return it->second;
  std::string columns, markers;
  for (const TCatalogueColumn& c : table.Columns) {
    columns += (columns.empty() ? "" : ", ") + c.Name;
    markers += markers.empty() ? "?" : ", ?";
  }
  const std::string sql =
      "INSERT INTO " + table.Name + " (" + columns + ") VALUES (" + markers + ")";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(FDb, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    Fail("Cannot prepare the rows of " + table.Name);
  FInserts.emplace(table.Name, stmt);
  return stmt;
}

void TCatalogueWriter::Insert(const TCatalogueRecord& record) {
  if (!FDb) throw ECatalogueBuildError("The catalogue is not open.");
  sqlite3_stmt* stmt = InsertStatement(record.GetTable());
  sqlite3_reset(stmt);
  const auto& values = record.GetValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    int rc = SQLITE_OK;
    if (!values[i]) {
      rc = sqlite3_bind_null(stmt, index);
    } else if (const auto* n = std::get_if<std::int64_t>(&*values[i])) {
      rc = sqlite3_bind_int64(stmt, index, *n);
    } else if (const auto* x = std::get_if<double>(&*values[i])) {
      rc = sqlite3_bind_double(stmt, index, *x);
    } else {
      const std::string& s = std::get<std::string>(*values[i]);
      rc = sqlite3_bind_text(stmt, index, s.c_str(), static_cast<int>(s.size()),
                             SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) Fail("Cannot bind a value of " + record.GetTable().Name);
  }
  if (sqlite3_step(stmt) != SQLITE_DONE) Fail("Cannot write a row of " + record.GetTable().Name);
}

void TCatalogueWriter::SetMetadata(const std::string& key, const std::string& value) {
  if (!FDb) throw ECatalogueBuildError("The catalogue is not open.");
  if (!FMetadata) {
    const std::string sql =
        std::string("INSERT OR REPLACE INTO ") + kCatalogueMetadataTable + " (Key, Value) VALUES (?, ?)";
    if (sqlite3_prepare_v2(FDb, sql.c_str(), -1, &FMetadata, nullptr) != SQLITE_OK)
      Fail("Cannot prepare the metadata");
  }
  sqlite3_reset(FMetadata);
  sqlite3_bind_text(FMetadata, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(FMetadata, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(FMetadata) != SQLITE_DONE) Fail("Cannot write the metadata");
}

void TCatalogueWriter::Commit() {
  if (!FDb) throw ECatalogueBuildError("The catalogue is not open.");
  for (auto& [name, stmt] : FInserts) sqlite3_finalize(stmt);
  FInserts.clear();
  sqlite3_finalize(FMetadata);
  FMetadata = nullptr;
  Exec("COMMIT");
  if (sqlite3_close(FDb) != SQLITE_OK) Fail("Cannot close the catalogue");
  FDb = nullptr;
}

void TCatalogueWriter::Abandon() {
  for (auto& [name, stmt] : FInserts) sqlite3_finalize(stmt);
  FInserts.clear();
  sqlite3_finalize(FMetadata);
  FMetadata = nullptr;
  if (FDb) sqlite3_close(FDb);
  FDb = nullptr;
}

}  // namespace qv
