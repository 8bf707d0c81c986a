/*
 * Builds one parameterised INSERT from a fake record: the table name picks the solar or lunar
 * column lists, each column read adds its name, a placeholder and its value in step, and exec runs
 * the statement once.
 */
#pragma once
// Writes the Table_12 and Table_14 records of the eclipse fixtures into a test catalogue.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "eclipses/FakeCatalogueRecord.h"
#include "tables/CatalogueQuery.h"

namespace qv::test {

// exec runs one SQL statement with its bound values (the fixture's Exec).
inline void InsertEclipseRecord(const std::function<void(const std::string&, const std::vector<TSqlValue>&)>& exec,
                                const std::string& table, const FakeCatalogueRecord& r) {
  static const std::vector<std::string> solarFloats = {
      "JDE", "JD0", "Gamma", "Magnitude", "X0", "X1", "X2", "X3", "Y0", "Y1", "Y2", "Y3", "d0",
      "d1", "d2", "M0", "M1", "L10", "L11", "L12", "L20", "L21", "L22", "TanF1", "TanF2"};
  static const std::vector<std::string> solarIntegers = {"Saros", "k", "CatNo", "T0"};
  static const std::vector<std::string> lunarFloats = {"JD0", "DurationPen", "DurationPar", "DurationTot",
                                                       "RA0", "RA1", "RA2", "DEC0", "DEC1", "DEC2",
                                                       "R0", "R1", "R2"};
  static const std::vector<std::string> lunarIntegers = {"CatNo", "SarosNum", "LunaNum", "Gamma", "MagPen",
                                                         "MagUmbra"};
  // Any table other than Table_12 takes the lunar lists.
  const bool solar = table == "Table_12";
  std::string columns, marks;
  std::vector<TSqlValue> values;
  // Keeps names, marks and values in one order so the n-th ? binds the n-th value: after two calls
  // columns is "JDE, JD0" and marks "?, ?".
  const auto add = [&](const std::string& name, TSqlValue v) {
    columns += (columns.empty() ? "" : ", ") + name;
    marks += marks.empty() ? "?" : ", ?";
    values.push_back(std::move(v));
  };
  for (const std::string& c : solar ? solarFloats : lunarFloats) add(c, r.FieldAsFloat(c));
  // Integer fields are widened to std::int64_t before binding.
  for (const std::string& c : solar ? solarIntegers : lunarIntegers) add(c, std::int64_t{r.FieldAsInteger(c)});
  // Text columns come last: Type for a solar record, EclType and QSE otherwise.
  for (const std::string& c : solar ? std::vector<std::string>{"Type"} : std::vector<std::string>{"EclType", "QSE"})
    add(c, r.FieldAsString(c));
  exec("INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")", values);
}

}  // namespace qv::test
