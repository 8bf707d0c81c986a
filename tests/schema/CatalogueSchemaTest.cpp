// The catalogue's tables and columns, as the builder writes them and the table code
// reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/CatalogueSchema.h"

namespace qv {
namespace {

TEST(CatalogueSchema, HoldsEveryTableWithItsColumns) {
  std::vector<std::string> names;
  for (const TCatalogueTable& t : CatalogueTables()) names.push_back(t.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Table_04", "Table_05", "Table_06", "Table_08",
                                             "Table_09", "Table_10", "Table_11", "Table_12",
                                             "Table_13", "Table_14", "Table_15"}));
  const struct {
    const char* table;
    size_t columns;
  } counts[] = {{"Table_04", 9},  {"Table_05", 10}, {"Table_06", 7},  {"Table_08", 14},
                {"Table_09", 15}, {"Table_10", 29}, {"Table_11", 39}, {"Table_12", 30},
                {"Table_13", 30}, {"Table_14", 21}, {"Table_15", 6}};
  for (const auto& c : counts) {
    const TCatalogueTable* t = FindCatalogueTable(c.table);
    ASSERT_NE(t, nullptr) << c.table;
    EXPECT_EQ(t->Columns.size(), c.columns) << c.table;
  }
  EXPECT_EQ(CreateTableStatement(*FindCatalogueTable("table_15"), true),
            "CREATE TEMP TABLE Table_15 (JD REAL, Body INTEGER, Event INTEGER, Year INTEGER, "
            "Month INTEGER, Delta REAL)");
}

}  // namespace
}  // namespace qv
