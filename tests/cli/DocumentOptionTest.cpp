#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/CliRunSupport.h"
#include "tables/CatalogueFixture.h"
#include "time/Calendars.h"

namespace qv {
namespace {

// A catalogue with the seasons of 1900 to 2001, and table runs on it.
class DocumentOptionTest : public test::CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    Exec("BEGIN");
    for (int year = 1900; year <= 2001; ++year) {
      const double jan1 = static_cast<double>(EpochToJD(year));
      Exec("INSERT INTO Table_05 (YEAR, LYear, JDSpring, JDSummer, JDAutumn, JDWinter, LSpring, "
           "LSummer, LAutumn, LWinter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {std::int64_t{year}, 365.2422, jan1 + 79.25, jan1 + 172.0, jan1 + 265.5, jan1 + 355.0,
            92.75, 93.5, 89.5, 89.0});
    }
    Exec("COMMIT");
    FWriter.Disconnect();
  }

  cli::test::TRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), "table");
    args.push_back("--catalogue");
    args.push_back(FFile.string());
    return cli::test::RunCommand(args);
  }
};

TEST_F(DocumentOptionTest, SavedDocumentMakesTheSameTable) {
  const std::string document = (FFolder / "seasons.qtx").string();
  const auto direct = Run({"--type", "seasons", "--from", "1950", "--to", "1960", "--timescale", "ut", "--shift",
                           "stz", "--zone", "2", "--frame", "ecliptical", "--angles", "decimal", "--format", "csv",
                           "--save-document", document});
  ASSERT_EQ(direct.code, 0) << direct.err;
  ASSERT_TRUE(std::filesystem::exists(document));
  const auto fromDocument = Run({"--document", document, "--format", "csv"});
  ASSERT_EQ(fromDocument.code, 0) << fromDocument.err;
  EXPECT_EQ(fromDocument.out, direct.out);
  EXPECT_NE(direct.out.find("1955"), std::string::npos);
}

TEST_F(DocumentOptionTest, DocumentAndTableOptionsDoNotMix) {
  const auto run = Run({"--document", "x.qtx", "--type", "seasons", "--format", "csv"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("--type cannot be given with --document"), std::string::npos) << run.err;
}

TEST_F(DocumentOptionTest, RefusedDocumentSaysWhy) {
  const std::string document = (FFolder / "newer.qtx").string();
  std::ofstream(document) << "<QVTDocument><Major>3</Major><Minor>1</Minor></QVTDocument>";
  const auto run = Run({"--document", document, "--format", "csv"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("--document: Invalid file version information (3.1)."), std::string::npos) << run.err;
  const auto missing = Run({"--document", (FFolder / "none.qtx").string(), "--format", "csv"});
  EXPECT_NE(missing.err.find("--document: File not found: "), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace qv
