// Tables that end at the end of the program's range (3000 January 1): the catalogue's
// last cycles reach past it, and their later instants are shown as not available
// instead of ending the table with an error.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CliRunSupport.h"

namespace {

using qv::cli::test::RunCommand;
using qv::cli::test::TRun;

TEST(RangeEnd, PlanetaryPhenomenaReachTheEndOfTheRange) {
  const auto folder = std::filesystem::temp_directory_path() / "qv_range_end";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string catalogue = (folder / "qvt.db").string();
  ASSERT_EQ(RunCommand({"catalogue", "build", "--from", "2999", "--to", "3000", "--tables", "Table_10,Table_11",
                        "--out", catalogue, "--no-progress"})
                .code,
            0);
  for (const char* type : {"elongations", "oppositions"}) {
    const TRun r = RunCommand({"table", "--type", type, "--from", "2999", "--to", "3000", "--format", "csv",
                               "--catalogue", catalogue});
    EXPECT_EQ(r.code, 0) << type << ": " << r.err;
    EXPECT_NE(r.out.find("n.a."), std::string::npos) << type;
  }
  std::filesystem::remove_all(folder);
}

TEST(RangeEnd, RiseAndSetDaysPastTheEndAreRefusedBeforeAnyLine) {
  const TRun past = RunCommand({"riseset", "--body", "Sun", "--lat", "52", "--lon", "13", "--from", "2999-12-20",
                                "--days", "30"});
  EXPECT_EQ(past.code, 1);
  EXPECT_EQ(past.out, "");
  EXPECT_NE(past.err.find("at most 12 days"), std::string::npos) << past.err;
  const TRun last = RunCommand({"riseset", "--body", "Sun", "--lat", "52", "--lon", "13", "--from", "2999-12-20",
                                "--days", "12"});
  EXPECT_EQ(last.code, 0) << last.err;
  EXPECT_NE(last.out.find("2999-12-31  rise"), std::string::npos);
}

}  // namespace
