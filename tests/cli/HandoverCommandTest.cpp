// quorvane-cli handover: the sibling program's document for one row of a table
// document, or for all events of a kind; rows outside the table are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/CliRunSupport.h"

namespace {

using qv::cli::test::RunCommand;
using qv::cli::test::TRun;

// Reads the whole file into one string; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HandoverCommand, WritesTheDocumentOfARowAndOfAllEventsOfItsKind) {
  // The fixed folder is cleared first so that files left by an earlier run cannot satisfy the
  // checks.
  const auto folder = std::filesystem::temp_directory_path() / "qv_handover_command";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string catalogue = (folder / "qvt.db").string();
  const std::string document = (folder / "seasons.qtx").string();
  // A catalogue holding only Table_05 for 1999 to 2001 is enough for the seasons table.
  ASSERT_EQ(RunCommand({"catalogue", "build", "--from", "1999", "--to", "2001", "--tables", "Table_05", "--out",
                        catalogue, "--no-progress"})
                .code,
            0);
  // The saved table document is the input that handover reads.
  const TRun saved = RunCommand({"table", "--type", "seasons", "--from", "1999", "--to", "2001.9", "--format", "csv",
                                 "--catalogue", catalogue, "--save-document", document});
  ASSERT_EQ(saved.code, 0) << saved.err;

  const std::string one = (folder / "one.vxx").string();
  // Row 2, column 6 picks the summer solstice of 2000; the written document must carry its title
  // and a one-day step.
  const TRun r = RunCommand({"handover", "--document", document, "--row", "2", "--column", "6", "--out", one,
                             "--catalogue", catalogue});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string text = ReadFile(one);
  EXPECT_NE(text.find("<SFN>Summer solstice 2000-06-21</SFN>"), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find("<StepSize1>1d 0:00</StepSize1>"), std::string::npos);

  const std::string all = (folder / "all.vxx").string();
  // --all writes every event of the row's kind; the list starts at the March equinox of 1999,
  // after a TD time-scale header with CRLF line ends.
  ASSERT_EQ(RunCommand({"handover", "--document", document, "--row", "1", "--all", "--out", all, "--catalogue",
                        catalogue})
                .code,
            0);
  EXPECT_NE(ReadFile(all).find("TimeScale = TD\r\nFirstIdx  = 0\r\n1999-03-21"), std::string::npos);

  // The table has three rows, so row 9 is refused with exit code 1, and the message states the
  // valid range.
  const TRun outside = RunCommand({"handover", "--document", document, "--row", "9", "--out", all, "--catalogue",
                                   catalogue});
  EXPECT_EQ(outside.code, 1);
  EXPECT_NE(outside.err.find("--row: 1..3"), std::string::npos) << outside.err;
  std::filesystem::remove_all(folder);
}

}  // namespace
