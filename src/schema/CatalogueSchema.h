#pragma once
// The schema of the catalogue database: tables Table_04 .. Table_15 with their
// columns and SQL types, and the statements that create them. The catalogue builder
// and the test fixtures create catalogues from these statements, so every catalogue
// has the same tables and columns; the table code reads them by the same names. It sits
// below both, so the builder needs nothing of the table code. Stored units are those of
// the catalogue columns: instants as TD Julian days, angles x 10^4 deg, distances
// x 10^7 AU (Moon km).
#include <string>
#include <vector>

namespace qv {

enum TCatalogueColumnType { cctInteger, cctFloat, cctText };

struct TCatalogueColumn {
  std::string Name;
  TCatalogueColumnType Type;
  // Empty (NULL) by design where the event does not occur: a station missing from a
  // synodic cycle, the period after the last event of the computed years. Every other
  // column has a value in every row, and a row without one is damage.
  bool Optional = false;
};

struct TCatalogueTable {
  std::string Name;                       // "Table_04"
  std::vector<TCatalogueColumn> Columns;  // in stored order
  std::vector<std::string> IndexColumns;  // the columns the queries select and sort on
};

// Tables Table_04, Table_05, Table_06, Table_08 .. Table_15, in this order.
const std::vector<TCatalogueTable>& CatalogueTables();

// The table of that name (case-insensitive), or nullptr.
const TCatalogueTable* FindCatalogueTable(const std::string& name);

// False when some table holds a column of that name (case-insensitive) that may be
// empty; true when every such column always has a value.
bool CatalogueColumnIsRequired(const std::string& name);

// CREATE TABLE text of one table ("CREATE TEMP TABLE" when temporary).
std::string CreateTableStatement(const TCatalogueTable& table, bool temporary = false);

// Every CREATE TABLE, then every CREATE INDEX statement of the catalogue.
std::vector<std::string> CatalogueSchemaStatements();

}  // namespace qv
