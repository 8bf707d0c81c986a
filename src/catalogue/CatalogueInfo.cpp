/*
 * Inspects a catalogue file read-only and sums it up in words. ReadCatalogueInfo runs SQLite's
 * quick check, then checks the file against the schema: each stored table must exist, have all its
 * columns and have no NULL in any required number. It records each table's row count and, if
 * present, the metadata entries. The file-local helpers each prepare and finalize their own
 * statement on the one connection that TConnection holds. CatalogueSummary turns the result into
 * the lines of text.
 */
#include "catalogue/CatalogueInfo.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "catalogue/CatalogueWriter.h"
#include "schema/CatalogueSchema.h"

namespace qv {

namespace {

// Closes the connection on every path out.
struct TConnection {
  sqlite3* FDb = nullptr;
  ~TConnection() { if (FDb) sqlite3_close(FDb); }
};

bool TableExists(sqlite3* db, const std::string& name) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1,
                     &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  const bool found = sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  return found;
}

// The names of a table's columns, in stored order.
std::vector<std::string> ColumnNames(sqlite3* db, const std::string& table) {
  std::vector<std::string> names;
  sqlite3_stmt* stmt = nullptr;
  // The table name comes from the schema, never from input.
  const std::string sql = "PRAGMA table_info(" + table + ")";
  // If the prepare fails the list stays empty, so every schema column then counts as missing.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
    while (sqlite3_step(stmt) == SQLITE_ROW)
      names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
  // Finalize also takes the null statement left by a failed prepare.
  sqlite3_finalize(stmt);
  return names;
}

// SQLite's quick check of the file's structure: empty when it is sound, else its
// first finding.
std::string QuickCheck(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  std::string finding;
  // The argument 1 keeps only the first finding; a failed prepare or step reports SQLite's error
  // message instead.
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr) != SQLITE_OK ||
      sqlite3_step(stmt) != SQLITE_ROW) {
    finding = sqlite3_errmsg(db);
  } else {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    finding = text ? reinterpret_cast<const char*>(text) : "";
    // A sound file gives the single row "ok", cleared here so that empty means sound.
    if (finding == "ok") finding.clear();
  }
  sqlite3_finalize(stmt);
  return finding;
}

// Rows whose `column` is empty (NULL); -1 when the count fails.
std::int64_t CountEmpty(sqlite3* db, const std::string& table, const std::string& column) {
  sqlite3_stmt* stmt = nullptr;
  // Both names come from the schema, never from input.
  const std::string sql = "SELECT COUNT(*) FROM " + table + " WHERE " + column + " IS NULL";
  // Stays -1 if the prepare or the step fails; the caller throws on any value other than 0, so a
  // failed count also rejects the file.
  std::int64_t count = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    count = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  return count;
}

}  // namespace

TCatalogueInfo ReadCatalogueInfo(const std::filesystem::path& file) {
  std::error_code ec;
  // Checked first so that a missing file or a folder gets its own message rather than an open
  // failure.
  if (!std::filesystem::is_regular_file(file, ec))
    throw ECatalogueBuildError("Catalogue not found (" + file.string() + ").");
  TConnection c;
  // TConnection closes any handle the open leaves, on this failure path too.
  if (sqlite3_open_v2(file.string().c_str(), &c.FDb, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    throw ECatalogueBuildError("Cannot open the catalogue (" + file.string() + ").");
  // The structure is checked before any table is read.
  if (const std::string finding = QuickCheck(c.FDb); !finding.empty())
    throw ECatalogueBuildError("The catalogue is damaged (" + file.string() + "): " + finding);
  TCatalogueInfo info;
  // Table names below come from the schema, never from input.
  bool anyTable = false;
  // A file with none of the schema's tables is rejected as not a catalogue before the per-table
  // checks, which would call it incomplete.
  for (const TCatalogueTable& t : CatalogueTables()) anyTable = anyTable || TableExists(c.FDb, t.Name);
  if (!anyTable) throw ECatalogueBuildError("Not a catalogue (" + file.string() + ").");
  for (const TCatalogueTable& t : CatalogueTables()) {
    // The scratch table of the rise/set table is made by the program, not stored.
    if (t.Name == "Table_15") continue;
    if (!TableExists(c.FDb, t.Name))
      throw ECatalogueBuildError("The catalogue is incomplete (" + file.string() + "): " + t.Name + " is missing.");
    const std::vector<std::string> columns = ColumnNames(c.FDb, t.Name);
    for (const TCatalogueColumn& column : t.Columns)
      if (std::find(columns.begin(), columns.end(), column.Name) == columns.end())
        throw ECatalogueBuildError("The catalogue is incomplete (" + file.string() + "): column " + column.Name +
                                   " of " + t.Name + " is missing.");
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT COUNT(*) FROM " + t.Name;
    if (sqlite3_prepare_v2(c.FDb, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
      throw ECatalogueBuildError("Not a catalogue (" + file.string() + ").");
    // A table whose count step gives no row gets no entry in FRowCounts.
    if (sqlite3_step(stmt) == SQLITE_ROW) info.FRowCounts.emplace_back(t.Name, sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    // Numbers that every row has (all but the optional ones): a row without one would
    // be shown as zeros.
    for (const TCatalogueColumn& column : t.Columns) {
      // Text columns and optional ones may be NULL, so only required numbers are counted.
      if (column.Optional || column.Type == cctText) continue;
      if (const std::int64_t empty = CountEmpty(c.FDb, t.Name, column.Name); empty != 0)
        throw ECatalogueBuildError("The catalogue is damaged (" + file.string() + "): " + std::to_string(empty) +
                                   " rows of " + t.Name + " have no " + column.Name + ".");
    }
  }
  // Empty only when no count step gave a row.
  if (info.FRowCounts.empty())
    throw ECatalogueBuildError("Not a catalogue (" + file.string() + ").");
  if (TableExists(c.FDb, kCatalogueMetadataTable)) {
    sqlite3_stmt* stmt = nullptr;
    const std::string sql =
        std::string("SELECT Key, Value FROM ") + kCatalogueMetadataTable + " ORDER BY Key";
    if (sqlite3_prepare_v2(c.FDb, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        // A NULL column becomes an empty string rather than a string built from a null pointer.
        auto text = [&](int i) {
          const unsigned char* s = sqlite3_column_text(stmt, i);
          return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
        };
        info.FMetadata.emplace_back(text(0), text(1));
      }
    }
    sqlite3_finalize(stmt);
  }
  return info;
}

std::string CatalogueSummary(const TCatalogueInfo& info) {
  // Gives the value of the first entry with the key, or an empty string when there is none.
  auto metadata = [&info](const std::string& key) -> std::string {
    for (const auto& [k, value] : info.FMetadata)
      if (k == key) return value;
    return {};
  };
  std::string text;
  const std::string from = metadata("YearFrom");
  const std::string to = metadata("YearTo");
  // The years line appears only when both bounds are present.
  if (!from.empty() && !to.empty()) text += "Years " + from + " to " + to + "\n";
  int tables = 0;
  std::int64_t events = 0;
  for (const auto& [table, rows] : info.FRowCounts) {
    // Tables without rows count neither as tables nor as events: counts 10, 0 and 5 give "2
    // tables, 15 events".
    if (rows <= 0) continue;
    ++tables;
    events += rows;
  }
  text += std::to_string(tables) + (tables == 1 ? " table, " : " tables, ") + std::to_string(events) +
          (events == 1 ? " event" : " events");
  // The version line is added only when the metadata names a builder version.
  if (const std::string version = metadata("BuilderVersion"); !version.empty())
    text += "\nBuilt by catalogue builder " + version;
  return text;
}

}  // namespace qv
