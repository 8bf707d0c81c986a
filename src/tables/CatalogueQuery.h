#pragma once
// Access to the catalogue database (SQLite): one connection and one query whose SQL
// text is built line by line, opened and read record by record, with fields read by
// column name (not case-sensitive). Values that come from user input are never
// written into the text: they are bound as parameters ("?" in the text).
//
// The catalogue is opened read-only. The scratch table Table_15 of the rise,
// culmination and set table lives in the connection's temporary schema, which
// shadows the catalogue's own Table_15, so the catalogue file is never written.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "eclipses/CatalogueFieldReader.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

// Any failure of the catalogue: missing file, missing table or column, bad SQL.
class ECatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The catalogue could not be opened: what() is the message for the user, Reason() says
// which file and why ("... is empty or not a catalogue").
class ECatalogueOpenError : public ECatalogueError {
 public:
  ECatalogueOpenError(const std::string& message, std::string reason)
      : ECatalogueError(message), FReason(std::move(reason)) {}
  const std::string& Reason() const { return FReason; }

 private:
  std::string FReason;
};

// A value bound to one "?" of the SQL text.
using TSqlValue = std::variant<std::int64_t, double, std::string>;

class TCatalogueQuery : public TCatalogueFieldReader {
 public:
  enum TOpenMode {
    omReadOnly,  // the shipped catalogue
    omCreate     // read-write, created when missing (catalogue builder, test fixtures)
  };

  TCatalogueQuery() = default;
  ~TCatalogueQuery() override;
  TCatalogueQuery(const TCatalogueQuery&) = delete;
  TCatalogueQuery& operator=(const TCatalogueQuery&) = delete;

  // Opens the catalogue file; throws ECatalogueError when it cannot be opened (a
  // missing file in omReadOnly) or is no database. Creates the scratch Table_15.
  void Connect(const std::filesystem::path& file, TOpenMode mode = omReadOnly);
  void Disconnect();
  bool IsConnected() const { return FDb != nullptr; }

  // SQL text. ClearSQL also closes an open result.
  void ClearSQL();
  void AddLine(const std::string& line);
  // Adds a line whose "?" markers take `values` in order (their count must match).
  void AddLine(const std::string& line, const std::vector<TSqlValue>& values);
  // Adds prefix + "?,?,..." + suffix with one bound integer per item of `list`, a
  // comma-separated list of integers ("130,131"). Throws ECatalogueError for an
  // empty list or an item that is not an integer.
  void AddIntegerListLine(const std::string& prefix, const std::string& list,
                          const std::string& suffix);
  // The text: lines joined by "\n".
  std::string GetSQL() const;
  const std::vector<TSqlValue>& GetParameters() const { return FParameters; }

  // Runs the text and positions on the first record (Eof when there is none).
  void Open();
  // The catalogue tables that "SELECT * FROM" queries read since the last
  // ForgetTablesRead (the scratch Table_15 left out): what a table was made of.
  const std::set<std::string>& TablesRead() const { return FTablesRead; }
  void ForgetTablesRead() { FTablesRead.clear(); }
  // The entries of the catalogue's metadata table (Key, Value); empty when it has none.
  std::map<std::string, std::string> Metadata() const;
  void Close();
  bool IsOpen() const { return FStmt != nullptr; }
  bool Eof() const { return FEof; }
  void Next();
  // Runs the text as a statement without result (DELETE, INSERT, CREATE).
  void ExecSQL();

  // Fields of the current record; ECatalogueError "Field 'x' not found." for an
  // unknown column, "No current record." at Eof.
  bool FieldIsNull(std::string_view name) const;
  double FieldAsFloat(std::string_view name) const override;
  int FieldAsInteger(std::string_view name) const override;
  std::string FieldAsString(std::string_view name) const override;
  bool HasField(std::string_view name) const;
  // ECatalogueError when the current row has no value in `name`, a column that always
  // has one (CatalogueColumnIsRequired).
  void CheckValue(std::string_view name, int column) const;
  // ECatalogueError when the value of `name` is text or not finite: no number at all.
  void CheckNumber(std::string_view name, int column) const;
  // Throws ECatalogueError "The catalogue FILE is damaged: in row N of TABLE, WHAT
  // (build a new one ...)" for the current record.
  [[noreturn]] void Damaged(const std::string& what) const;

  // Appends a row to the table of the open "SELECT * FROM <table> ..." query; the
  // names must be columns of that query.
  void Append(const std::vector<std::pair<std::string, TSqlValue>>& fields);
  // Writes one field of the current record into the table.
  void SetField(const std::string& name, const TSqlValue& value);

 private:
  int ColumnIndex(std::string_view name) const;
  void CheckConnected() const;
  void Step();
  sqlite3_stmt* Prepare(const std::string& sql) const;
  // The prepared INSERT or UPDATE of `sql` for Append and SetField, reset for new values.
  sqlite3_stmt* WriteStatement(const std::string& sql);
  [[noreturn]] void Fail(const std::string& what) const;

  sqlite3* FDb = nullptr;
  std::filesystem::path FFile;
  std::vector<std::string> FLines;
  std::vector<TSqlValue> FParameters;
  sqlite3_stmt* FStmt = nullptr;
  bool FEof = true;
  std::string FTable;                  // table of an open "SELECT * FROM" query
  std::set<std::string> FTablesRead;
  std::vector<std::string> FColumns;   // lower-case names of the result columns
  bool FHasRowId = false;              // column 0 is the hidden row id
  // The last statement of Append or SetField and its text: a generator writes its
  // scratch table row by row with statements of one form, which need not be compiled
  // again for each row. Finalized by Close.
  sqlite3_stmt* FWriteStmt = nullptr;
  std::string FWriteSql;
};

// SQL number texts: "." as separator, no thousands separator. Julian days in the
// shortest general form with up to 15 significant digits (2415020.5).
std::string SqlFloatText(double value);
std::string SqlIntegerText(std::int64_t value);

}  // namespace qv
