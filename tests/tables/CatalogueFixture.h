#pragma once
// A small catalogue database in a temporary folder, created with the catalogue's own
// schema, for tests that read catalogue tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tables/CatalogueQuery.h"
#include "schema/CatalogueSchema.h"

namespace qv::test {

class CatalogueFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    FFolder = std::filesystem::temp_directory_path() /
              ("qv_tables_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(FFolder);
    std::filesystem::create_directories(FFolder);
    FFile = FFolder / "qvt.db";
    FWriter.Connect(FFile, TCatalogueQuery::omCreate);
    Exec("PRAGMA synchronous = OFF");  // a scratch file: no need to wait for the disk
    Exec("BEGIN");
    for (const std::string& statement : CatalogueSchemaStatements()) Exec(statement);
    Exec("COMMIT");
  }

  void TearDown() override {
    FWriter.Disconnect();
    std::filesystem::remove_all(FFolder);
  }

  void Exec(const std::string& sql, const std::vector<TSqlValue>& values = {}) {
    FWriter.ClearSQL();
    FWriter.AddLine(sql, values);
    FWriter.ExecSQL();
  }

  std::filesystem::path FFolder;
  std::filesystem::path FFile;
  TCatalogueQuery FWriter;
};

}  // namespace qv::test
