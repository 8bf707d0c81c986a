#include "tables/CatalogueQuery.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <system_error>

#include "schema/CatalogueSchema.h"
#include "time/NumberText.h"

namespace qv {

namespace {

std::string Lower(std::string_view view) {
  std::string text(view);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

size_t CountMarkers(const std::string& line) {
  return static_cast<size_t>(std::count(line.begin(), line.end(), '?'));
}

// The table of a "SELECT * FROM <table> ..." text, or empty for any other text.
std::string SelectAllTable(const std::string& sql) {
  static const std::string kPrefix = "select * from ";
  const std::string lower = Lower(sql);
  size_t start = lower.find_first_not_of(" \t\r\n");
  if (start == std::string::npos || lower.compare(start, kPrefix.size(), kPrefix) != 0) return {};
  start += kPrefix.size();
  size_t end = start;
  while (end < sql.size() &&
         (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_'))
    ++end;
  return sql.substr(start, end - start);
}

void Bind(sqlite3_stmt* stmt, int index, const TSqlValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(stmt, index, *i);
  else if (const auto* d = std::get_if<double>(&value)) sqlite3_bind_double(stmt, index, *d);
  else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(stmt, index, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
}

}  // namespace

std::string SqlFloatText(double value) { return FormatGeneral15(value); }

std::string SqlIntegerText(std::int64_t value) { return std::to_string(value); }

TCatalogueQuery::~TCatalogueQuery() { Disconnect(); }

void TCatalogueQuery::Fail(const std::string& what) const {
  std::string message = what;
  if (FDb && sqlite3_errcode(FDb) != SQLITE_OK) message += ": " + std::string(sqlite3_errmsg(FDb));
  throw ECatalogueError(message);
}

void TCatalogueQuery::Connect(const std::filesystem::path& file, TOpenMode mode) {
  Disconnect();
  // SQLite would wait for ever on a FIFO and read a device as if it were a file: only a
  // regular file (or, to be made, a missing one) is opened.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw ECatalogueError("Cannot open the catalogue database " + file.string() + ": it is not a regular file");
  const int flags = mode == omReadOnly ? SQLITE_OPEN_READONLY
                                       : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw ECatalogueError("Cannot open the catalogue database " + file.string() + ": " + reason);
  }
  FDb = db;
  FFile = file;
  try {
    // Reading the schema proves that the file is a database at all.
    // An empty file opens as an empty database: without one table of the catalogue it
    // is none (a zero-length file left by a full disk, or the wrong file).
    sqlite3_stmt* probe =
        Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name LIKE 'Table\\_%' ESCAPE '\\'");
    const bool hasTables = sqlite3_step(probe) == SQLITE_ROW && sqlite3_column_int(probe, 0) > 0;
    sqlite3_finalize(probe);
    if (!hasTables && mode == omReadOnly)
      throw ECatalogueError("The file " + file.string() + " is empty or not a catalogue (it has no catalogue tables).");
    const TCatalogueTable* scratch = FindCatalogueTable("Table_15");
    sqlite3_stmt* create = Prepare(CreateTableStatement(*scratch, /*temporary=*/true));
    const int step = sqlite3_step(create);
    sqlite3_finalize(create);
    if (step != SQLITE_DONE) Fail("Cannot create the scratch table");
  } catch (...) {
    Disconnect();
    throw;
  }
}

void TCatalogueQuery::Disconnect() {
  Close();
  if (FDb) sqlite3_close(FDb);
  FDb = nullptr;
}

void TCatalogueQuery::CheckConnected() const {
  if (!FDb) throw ECatalogueError("The catalogue database is not open.");
}

sqlite3_stmt* TCatalogueQuery::Prepare(const std::string& sql) const {
  CheckConnected();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(FDb, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt);
    Fail("Catalogue query failed");
  }
  return stmt;
}

void TCatalogueQuery::ClearSQL() {
  Close();
  FLines.clear();
  FParameters.clear();
}

void TCatalogueQuery::AddLine(const std::string& line) { AddLine(line, {}); }

void TCatalogueQuery::AddLine(const std::string& line, const std::vector<TSqlValue>& values) {
  if (CountMarkers(line) != values.size())
    throw ECatalogueError("Parameter count does not match the SQL line: " + line);
  FLines.push_back(line);
  FParameters.insert(FParameters.end(), values.begin(), values.end());
}

void TCatalogueQuery::AddIntegerListLine(const std::string& prefix, const std::string& list,
                                         const std::string& suffix) {
  std::vector<TSqlValue> values;
  std::string markers;
  size_t start = 0;
  while (true) {
    const size_t comma = list.find(',', start);
    const std::string item = TrimText(list.substr(start, comma - start));
    int value = 0;
    if (!TryReadInteger(item, value))
      throw ECatalogueError("Invalid integer list (" + list + ").");
    values.emplace_back(static_cast<std::int64_t>(value));
    markers += markers.empty() ? "?" : ",?";
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  AddLine(prefix + markers + suffix, values);
}

std::map<std::string, std::string> TCatalogueQuery::Metadata() const {
  CheckConnected();
  std::map<std::string, std::string> entries;
  sqlite3_stmt* exists = Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'Metadata'");
  const bool hasTable = sqlite3_step(exists) == SQLITE_ROW && sqlite3_column_int(exists, 0) > 0;
  sqlite3_finalize(exists);
  if (!hasTable) return entries;
  sqlite3_stmt* rows = Prepare("SELECT Key, Value FROM Metadata");
  while (sqlite3_step(rows) == SQLITE_ROW) {
    const auto* key = sqlite3_column_text(rows, 0);
    const auto* value = sqlite3_column_text(rows, 1);
    if (key) entries[reinterpret_cast<const char*>(key)] = value ? reinterpret_cast<const char*>(value) : "";
  }
  sqlite3_finalize(rows);
  return entries;
}

std::string TCatalogueQuery::GetSQL() const {
  std::string sql;
  for (size_t i = 0; i < FLines.size(); ++i) sql += (i ? "\n" : "") + FLines[i];
  return sql;
}

void TCatalogueQuery::Open() {
  Close();
  std::string sql = GetSQL();
  // A "SELECT * FROM <table>" query also carries the row id, so that the current
  // record can be written back (SetField); its text keeps its own shape.
  FTable = SelectAllTable(sql);
  FHasRowId = !FTable.empty();
  if (FHasRowId && FTable != "Table_15") FTablesRead.insert(FTable);
  if (FHasRowId) {
    const size_t star = sql.find('*');
    sql.replace(star, 1, "rowid AS qv_rowid, *");
  }
  FStmt = Prepare(sql);
  for (size_t i = 0; i < FParameters.size(); ++i)
    Bind(FStmt, static_cast<int>(i) + 1, FParameters[i]);
  FColumns.clear();
  for (int c = 0; c < sqlite3_column_count(FStmt); ++c)
    FColumns.push_back(Lower(sqlite3_column_name(FStmt, c)));
  FEof = false;
  Step();
}

void TCatalogueQuery::Step() {
  const int rc = sqlite3_step(FStmt);
  if (rc == SQLITE_ROW) return;
  FEof = true;
  if (rc != SQLITE_DONE) Fail("Catalogue query failed");
}

void TCatalogueQuery::Next() {
  if (!FStmt || FEof) return;
  Step();
}

void TCatalogueQuery::Close() {
  if (FStmt) sqlite3_finalize(FStmt);
  FStmt = nullptr;
  if (FWriteStmt) sqlite3_finalize(FWriteStmt);
  FWriteStmt = nullptr;
  FWriteSql.clear();
  FEof = true;
  FColumns.clear();
  FTable.clear();
  FHasRowId = false;
}

void TCatalogueQuery::ExecSQL() {
  Close();
  sqlite3_stmt* stmt = Prepare(GetSQL());
  for (size_t i = 0; i < FParameters.size(); ++i)
    Bind(stmt, static_cast<int>(i) + 1, FParameters[i]);
  const int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) Fail("Catalogue statement failed");
}

int TCatalogueQuery::ColumnIndex(std::string_view name) const {
  if (!FStmt) throw ECatalogueError("The catalogue query is not open.");
  const std::string key = Lower(name);
  const size_t first = FHasRowId ? 1 : 0;
  for (size_t c = first; c < FColumns.size(); ++c)
    if (FColumns[c] == key) return static_cast<int>(c);
  throw ECatalogueError("Field '" + std::string(name) + "' not found.");
}

bool TCatalogueQuery::HasField(std::string_view name) const {
  if (!FStmt) return false;
  const std::string key = Lower(name);
  return std::find(FColumns.begin() + (FHasRowId ? 1 : 0), FColumns.end(), key) != FColumns.end();
}

bool TCatalogueQuery::FieldIsNull(std::string_view name) const {
  const int c = ColumnIndex(name);
  if (FEof) throw ECatalogueError("No current record.");
  return sqlite3_column_type(FStmt, c) == SQLITE_NULL;
}

double TCatalogueQuery::FieldAsFloat(std::string_view name) const {
  const int c = ColumnIndex(name);
  if (FEof) throw ECatalogueError("No current record.");
  CheckValue(name, c);
  CheckNumber(name, c);
  return sqlite3_column_double(FStmt, c);
}

int TCatalogueQuery::FieldAsInteger(std::string_view name) const {
  const int c = ColumnIndex(name);
  if (FEof) throw ECatalogueError("No current record.");
  CheckValue(name, c);
  CheckNumber(name, c);
  const double value = sqlite3_column_double(FStmt, c);
  if (!(value >= INT_MIN && value <= INT_MAX)) Damaged(std::string(name) + " is out of range");
  return sqlite3_column_int(FStmt, c);
}

void TCatalogueQuery::CheckNumber(std::string_view name, int column) const {
  // Text in a number column ("abc", which the database keeps as text) would read as 0,
  // and an infinite value would end as "nan" in the files made from it.
  const int type = sqlite3_column_type(FStmt, column);
  if (type == SQLITE_TEXT || type == SQLITE_BLOB)
    Damaged(std::string(name) + " holds \"" + FieldAsString(name) + "\" instead of a number");
  if (type == SQLITE_FLOAT && !std::isfinite(sqlite3_column_double(FStmt, column)))
    Damaged(std::string(name) + " is not a finite number");
}

void TCatalogueQuery::Damaged(const std::string& what) const {
  std::string row = "a row";
  if (FHasRowId && FStmt && !FEof) row = "row " + std::to_string(sqlite3_column_int64(FStmt, 0));
  if (!FTable.empty()) row += " of " + FTable;
  throw ECatalogueError("The catalogue " + FFile.string() + " is damaged: in " + row + ", " + what +
                        " (build a new one with 'quorvane-cli catalogue build').");
}

void TCatalogueQuery::CheckValue(std::string_view name, int column) const {
  // Values of events that do not occur (a missing station, the period after the last
  // event) are empty by design and read as 0, which the generators know; any other empty
  // value is damage, and its zeros must not become a table row.
  if (sqlite3_column_type(FStmt, column) != SQLITE_NULL || !CatalogueColumnIsRequired(std::string(name))) return;
  throw ECatalogueError("The catalogue " + FFile.string() + " is damaged: a row has no " + std::string(name) +
                        " (build a new one with 'quorvane-cli catalogue build').");
}

std::string TCatalogueQuery::FieldAsString(std::string_view name) const {
  const int c = ColumnIndex(name);
  if (FEof) throw ECatalogueError("No current record.");
  const unsigned char* text = sqlite3_column_text(FStmt, c);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(FStmt, c)))
              : std::string();
}

void TCatalogueQuery::Append(const std::vector<std::pair<std::string, TSqlValue>>& fields) {
  if (!FStmt || FTable.empty())
    throw ECatalogueError("Rows can be appended only to an open \"SELECT * FROM\" query.");
  std::string names, markers;
  for (const auto& [name, value] : fields) {
    const int c = ColumnIndex(name);  // only columns of the query reach the text
    names += (names.empty() ? "" : ", ") + FColumns[static_cast<size_t>(c)];
    markers += markers.empty() ? "?" : ", ?";
  }
  sqlite3_stmt* stmt =
      WriteStatement("INSERT INTO " + FTable + " (" + names + ") VALUES (" + markers + ")");
  for (size_t i = 0; i < fields.size(); ++i) Bind(stmt, static_cast<int>(i) + 1, fields[i].second);
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);  // ends the statement (and its write) at once; keeps the error text
  if (rc != SQLITE_DONE) Fail("Cannot append a row to " + FTable);
}

sqlite3_stmt* TCatalogueQuery::WriteStatement(const std::string& sql) {
  if (FWriteStmt && sql == FWriteSql) {
    sqlite3_clear_bindings(FWriteStmt);
    return FWriteStmt;
  }
  if (FWriteStmt) sqlite3_finalize(FWriteStmt);
  FWriteStmt = nullptr;
  FWriteSql.clear();
  FWriteStmt = Prepare(sql);
  FWriteSql = sql;
  return FWriteStmt;
}

void TCatalogueQuery::SetField(const std::string& name, const TSqlValue& value) {
  if (!FStmt || !FHasRowId) throw ECatalogueError("The catalogue query has no editable record.");
  const int c = ColumnIndex(name);
  if (FEof) throw ECatalogueError("No current record.");
  const std::int64_t rowId = sqlite3_column_int64(FStmt, 0);
  sqlite3_stmt* stmt = WriteStatement("UPDATE " + FTable + " SET " +
                                      FColumns[static_cast<size_t>(c)] + " = ? WHERE rowid = ?");
  Bind(stmt, 1, value);
  sqlite3_bind_int64(stmt, 2, rowId);
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) Fail("Cannot write field '" + std::string(name) + "'");
}

}  // namespace qv
