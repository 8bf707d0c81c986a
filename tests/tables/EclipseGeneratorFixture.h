#pragma once
// The generator fixture with catalogue rows taken from element records (the real
// eclipses and transits of tests/eclipses) and an observer at a named place.
#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "eclipses/CatalogueFieldReader.h"
#include "schema/CatalogueSchema.h"
#include "tables/GeneratorFixture.h"

namespace qv::test {

class EclipseGeneratorFixture : public GeneratorFixture {
 protected:
  // Inserts one row into `table` with every column of the catalogue schema that the
  // record holds (columns it lacks stay NULL).
  void InsertRecord(const std::string& table, const TCatalogueFieldReader& record) {
    const TCatalogueTable* schema = FindCatalogueTable(table);
    ASSERT_NE(schema, nullptr) << table;
    std::string names;
    std::string marks;
    std::vector<TSqlValue> values;
    for (const TCatalogueColumn& column : schema->Columns) {
      TSqlValue value;
      try {
        if (column.Type == cctText) value = record.FieldAsString(column.Name);
        else if (column.Type == cctInteger) value = Integer(record, column.Name);
        else value = record.FieldAsFloat(column.Name);
      } catch (const std::exception&) {
        continue;  // not in the record
      }
      names += (names.empty() ? "" : ", ") + column.Name;
      marks += marks.empty() ? "?" : ", ?";
      values.push_back(value);
    }
    Exec("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
  }

  // An observer at longitude `eastDeg` (positive east) and latitude `northDeg`, sea level.
  void Place(const std::string& name, double eastDeg, double northDeg) {
    TObserverData observer;
    observer.SetPlace(name);
    observer.SetGeoLongitude(DegToRad(static_cast<Extended>(-eastDeg)));
    observer.SetGeoLatitude(DegToRad(static_cast<Extended>(northDeg)));
    observer.SetGeoElevation(0);
    FEngine->SetLocation(observer);
  }

 private:
  // Integer columns of records that hold them as floats (durations, magnitudes x 10^4).
  static std::int64_t Integer(const TCatalogueFieldReader& record, const std::string& name) {
    try {
      return record.FieldAsInteger(name);
    } catch (const std::bad_variant_access&) {
      return std::llround(record.FieldAsFloat(name));
    }
  }
};

}  // namespace qv::test
