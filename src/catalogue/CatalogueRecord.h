#pragma once
// One row of a catalogue table, filled column by column by name before it is written.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "schema/CatalogueSchema.h"

namespace qv {

// A stored value: integer, float or text (SQL NULL when a column stays unset).
using TCatalogueValue = std::variant<std::int64_t, double, std::string>;

class TCatalogueRecord {
 public:
  // A record of the named table (schema of schema/CatalogueSchema.h); throws
  // std::invalid_argument for an unknown table.
  explicit TCatalogueRecord(const std::string& tableName);

  // Sets a column by its name (not case-sensitive); throws std::invalid_argument for
  // a column the table does not have.
  void Set(const std::string& column, TCatalogueValue value);
  // Float columns: stores nothing (NULL) when value is empty.
  void SetIfAny(const std::string& column, std::optional<double> value);

  const TCatalogueTable& GetTable() const { return *FTable; }
  // Values in the schema's column order; empty = NULL.
  const std::vector<std::optional<TCatalogueValue>>& GetValues() const { return FValues; }
  // The value of a column (empty when unset); throws like Set for an unknown column.
  const std::optional<TCatalogueValue>& Get(const std::string& column) const;

 private:
  std::size_t IndexOf(const std::string& column) const;

  const TCatalogueTable* FTable;
  std::vector<std::optional<TCatalogueValue>> FValues;
};

}  // namespace qv
