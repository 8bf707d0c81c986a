#include "schema/CatalogueSchema.h"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

// Columns of one type from a list of names.
void AddColumns(std::vector<TCatalogueColumn>& columns, TCatalogueColumnType type,
                std::initializer_list<const char*> names) {
  for (const char* name : names) columns.push_back({name, type});
}

// Marks columns that may be empty; all of them, except those named, with `allBut`.
void MarkOptional(TCatalogueTable& table, std::initializer_list<const char*> names, bool allBut = false) {
  for (TCatalogueColumn& column : table.Columns) {
    const bool named = std::find_if(names.begin(), names.end(),
                                    [&](const char* n) { return column.Name == n; }) != names.end();
    if (named != allBut) column.Optional = true;
  }
}

std::vector<TCatalogueTable> BuildTables() {
  std::vector<TCatalogueTable> tables;
  auto add = [&tables](const char* name, std::vector<std::string> index) -> TCatalogueTable& {
    tables.push_back({name, {}, std::move(index)});
    return tables.back();
  };

  // Apsides and nodes.
  auto& t04 = add("Table_04", {"BODY", "JD"});
  AddColumns(t04.Columns, cctInteger, {"BODY"});
  AddColumns(t04.Columns, cctText, {"Type"});
  AddColumns(t04.Columns, cctFloat, {"JD", "l", "b", "l_J2000", "b_J2000", "r", "dJD"});
  MarkOptional(t04, {"dJD"});  // only on "P" and "N" rows that have a next one

  // Seasons.
  auto& t05 = add("Table_05", {"YEAR"});
  AddColumns(t05.Columns, cctInteger, {"YEAR"});
  AddColumns(t05.Columns, cctFloat,
             {"LYear", "JDSpring", "JDSummer", "JDAutumn", "JDWinter", "LSpring", "LSummer",
              "LAutumn", "LWinter"});

  // Lunar phases.
  auto& t06 = add("Table_06", {"JD"});
  AddColumns(t06.Columns, cctInteger, {"Type", "Lunation"});
  AddColumns(t06.Columns, cctFloat, {"JD", "l", "b", "r", "dJD"});
  MarkOptional(t06, {"dJD"});  // only on new moons

  // Canon of solar eclipses.
  auto& t08 = add("Table_08", {"JD"});
  AddColumns(t08.Columns, cctFloat, {"JD"});
  AddColumns(t08.Columns, cctInteger, {"deltaT", "CatNo", "LunaNum", "SarosNum"});
  AddColumns(t08.Columns, cctText, {"EclType"});
  AddColumns(t08.Columns, cctInteger, {"Mag", "Gamma", "Latitude", "Longitude", "SunAlt", "SunAz"});
  AddColumns(t08.Columns, cctText, {"PathWidth", "CentralDur"});

  // Canon of lunar eclipses.
  auto& t09 = add("Table_09", {"JD"});
  AddColumns(t09.Columns, cctFloat, {"JD"});
  AddColumns(t09.Columns, cctInteger, {"deltaT", "CatNo", "LunaNum", "SarosNum"});
  AddColumns(t09.Columns, cctText, {"EclType"});
  AddColumns(t09.Columns, cctInteger, {"Gamma", "MagPen", "MagUmbra"});
  AddColumns(t09.Columns, cctFloat, {"DurationPen"});
  AddColumns(t09.Columns, cctText, {"DurationPar", "DurationTot"});
  AddColumns(t09.Columns, cctInteger, {"Latitude"});
  AddColumns(t09.Columns, cctFloat, {"Longitude"});
  AddColumns(t09.Columns, cctText, {"QSE"});

  // Conjunctions, oppositions and stations of Mars .. Neptune.
  auto& t10 = add("Table_10", {"BODY", "JDC"});
  AddColumns(t10.Columns, cctInteger, {"BODY"});
  AddColumns(t10.Columns, cctFloat,
             {"JDC", "JDC1", "JDO", "JDO1", "JDS1", "JDS2", "lC", "bC", "rC", "lC1", "bC1", "rC1",
              "lO", "bO", "rO", "lO1", "bO1", "rO1", "lS1", "bS1", "lS2", "bS2", "magO", "magO1",
              "dJDC", "dJDO", "dJDS1", "dJDS2"});

  // Conjunctions, greatest elongations and stations of Mercury and Venus.
  auto& t11 = add("Table_11", {"BODY", "JDSup"});
  AddColumns(t11.Columns, cctInteger, {"BODY"});
  AddColumns(t11.Columns, cctFloat,
             {"JDSup", "JDSup1", "JDInf", "JDInf1", "JDEE", "JDWE", "JDS1", "JDS2",
              "lSup", "bSup", "rSup", "lSup1", "bSup1", "rSup1", "lInf", "bInf", "rInf",
              "lInf1", "bInf1", "rInf1", "lEE", "bEE", "rEE", "lWE", "bWE", "rWE",
              "lS1", "bS1", "lS2", "bS2", "magEE", "magWE", "ElongEE", "ElongWE",
              "dJDSup", "dJDInf", "dJDS1", "dJDS2"});

  // A cycle may lack any of its phenomena but its conjunction; its period always exists.
  MarkOptional(t10, {"BODY", "JDC", "dJDC"}, true);
  MarkOptional(t11, {"BODY", "JDSup", "dJDSup"}, true);

  // Besselian elements of solar eclipses.
  auto& t12 = add("Table_12", {"JDE"});
  AddColumns(t12.Columns, cctFloat, {"JDE", "JD0"});
  AddColumns(t12.Columns, cctInteger, {"Saros", "k", "CatNo", "T0"});
  AddColumns(t12.Columns, cctText, {"Type"});
  AddColumns(t12.Columns, cctFloat,
             {"Gamma", "Magnitude", "X0", "X1", "X2", "X3", "Y0", "Y1", "Y2", "Y3", "d0", "d1",
              "d2", "M0", "M1", "L10", "L11", "L12", "L20", "L21", "L22", "TanF1", "TanF2"});

  // Transit elements of Mercury and Venus.
  auto& t13 = add("Table_13", {"Body", "JD0"});
  AddColumns(t13.Columns, cctInteger, {"Body"});
  AddColumns(t13.Columns, cctText, {"Series"});
  AddColumns(t13.Columns, cctFloat, {"JD0"});
  AddColumns(t13.Columns, cctInteger, {"T0"});
  AddColumns(t13.Columns, cctFloat,
             {"X0", "X1", "X2", "X3", "Y0", "Y1", "Y2", "Y3", "d0", "d1", "d2", "M0", "M1", "M2",
              "d10", "d11", "d12", "M10", "M11", "M12", "R0", "R1", "R2", "delta0", "delta1",
              "delta2"});

  // Lunar eclipses with Moon polynomials.
  auto& t14 = add("Table_14", {"JD0"});
  AddColumns(t14.Columns, cctInteger, {"CatNo", "SarosNum", "LunaNum"});
  AddColumns(t14.Columns, cctFloat, {"JD0"});
  AddColumns(t14.Columns, cctInteger, {"Gamma", "MagPen", "MagUmbra"});
  AddColumns(t14.Columns, cctFloat, {"DurationPen", "DurationPar", "DurationTot"});
  AddColumns(t14.Columns, cctText, {"EclType", "QSE"});
  AddColumns(t14.Columns, cctFloat,
             {"RA0", "RA1", "RA2", "DEC0", "DEC1", "DEC2", "R0", "R1", "R2"});

  // Scratch table of the rise, culmination and set table.
  auto& t15 = add("Table_15", {"Body", "JD"});
  AddColumns(t15.Columns, cctFloat, {"JD"});
  AddColumns(t15.Columns, cctInteger, {"Body", "Event", "Year", "Month"});
  AddColumns(t15.Columns, cctFloat, {"Delta"});
  MarkOptional(t15, {"Delta"});
  return tables;
}

const char* SqlType(TCatalogueColumnType type) {
  switch (type) {
    case cctInteger: return "INTEGER";
    case cctFloat: return "REAL";
    case cctText: return "TEXT";
  }
  return "TEXT";
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const std::vector<TCatalogueTable>& CatalogueTables() {
  static const std::vector<TCatalogueTable> tables = BuildTables();
  return tables;
}

const TCatalogueTable* FindCatalogueTable(const std::string& name) {
  for (const TCatalogueTable& t : CatalogueTables())
    if (SameName(t.Name, name)) return &t;
  return nullptr;
}

bool CatalogueColumnIsRequired(const std::string& name) {
  bool found = false;
  for (const TCatalogueTable& table : CatalogueTables())
    for (const TCatalogueColumn& column : table.Columns)
      if (SameName(column.Name, name)) {
        if (column.Optional) return false;
        found = true;
      }
  return found;
}

std::string CreateTableStatement(const TCatalogueTable& table, bool temporary) {
  std::string sql = temporary ? "CREATE TEMP TABLE " : "CREATE TABLE ";
  sql += table.Name + " (";
  for (size_t i = 0; i < table.Columns.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += table.Columns[i].Name + " " + SqlType(table.Columns[i].Type);
  }
  return sql + ")";
}

std::vector<std::string> CatalogueSchemaStatements() {
  std::vector<std::string> statements;
  for (const TCatalogueTable& t : CatalogueTables()) statements.push_back(CreateTableStatement(t));
  for (const TCatalogueTable& t : CatalogueTables()) {
    std::string columns;
    for (const std::string& c : t.IndexColumns) columns += (columns.empty() ? "" : ", ") + c;
    statements.push_back("CREATE INDEX Idx_" + t.Name + " ON " + t.Name + " (" + columns + ")");
  }
  return statements;
}

}  // namespace qv
