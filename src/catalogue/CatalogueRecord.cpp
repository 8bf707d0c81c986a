#include "catalogue/CatalogueRecord.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace qv {

namespace {

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

const TCatalogueTable& TableOrThrow(const std::string& name) {
  const TCatalogueTable* table = FindCatalogueTable(name);
  if (!table) throw std::invalid_argument("Unknown catalogue table (" + name + ").");
  return *table;
}

}  // namespace

TCatalogueRecord::TCatalogueRecord(const std::string& tableName)
    : FTable(&TableOrThrow(tableName)), FValues(FTable->Columns.size()) {}

std::size_t TCatalogueRecord::IndexOf(const std::string& column) const {
  for (std::size_t i = 0; i < FTable->Columns.size(); ++i)
    if (SameName(FTable->Columns[i].Name, column)) return i;
  throw std::invalid_argument("Unknown column " + column + " of " + FTable->Name + ".");
}

void TCatalogueRecord::Set(const std::string& column, TCatalogueValue value) {
  FValues[IndexOf(column)] = std::move(value);
}

void TCatalogueRecord::SetIfAny(const std::string& column, std::optional<double> value) {
  auto& slot = FValues[IndexOf(column)];
  if (value) slot = *value; else slot.reset();
}

const std::optional<TCatalogueValue>& TCatalogueRecord::Get(const std::string& column) const {
  return FValues[IndexOf(column)];
}

}  // namespace qv
