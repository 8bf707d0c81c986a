#pragma once
// A catalogue record held in a map, for loading elements in tests. Column names are
// matched without regard to case, as the catalogue does; a missing column throws.
#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "eclipses/CatalogueFieldReader.h"

namespace qv::test {

class FakeCatalogueRecord : public TCatalogueFieldReader {
 public:
  using Value = std::variant<double, int, std::string>;

  FakeCatalogueRecord() = default;
  FakeCatalogueRecord(std::initializer_list<std::pair<const std::string, Value>> values) {
    for (const auto& [name, value] : values) Set(name, value);
  }

  void Set(const std::string& name, Value value) { FValues[Key(name)] = std::move(value); }
  void Erase(const std::string& name) { FValues.erase(Key(name)); }

  double FieldAsFloat(std::string_view name) const override {
    const Value& v = Find(name);
    if (const int* i = std::get_if<int>(&v)) return *i;
    return std::get<double>(v);
  }
  int FieldAsInteger(std::string_view name) const override { return std::get<int>(Find(name)); }
  std::string FieldAsString(std::string_view name) const override {
    return std::get<std::string>(Find(name));
  }

 private:
  static std::string Key(std::string_view name) {
    std::string k(name);
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    return k;
  }
  const Value& Find(std::string_view name) const {
    const auto it = FValues.find(Key(name));
    if (it == FValues.end()) throw std::runtime_error("Field not found: " + std::string(name));
    return it->second;
  }

  std::map<std::string, Value> FValues;
};

}  // namespace qv::test
