// What the command line writes and where: files through the one writer (permissions,
// FIFOs, full devices, no predictable temporary names), standard output checked at the
// end, and the catalogue found in the user's data folder before the installed one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/CliRunSupport.h"
#include "tables/CatalogueFixture.h"
#include "time/Calendars.h"

namespace qv::cli::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Sets an environment variable for one test.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const std::string& value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~TScopedEnv() {
    if (FOld) ::setenv(FName, FOld->c_str(), 1);
    else ::unsetenv(FName);
  }

 private:
  const char* FName;
  std::optional<std::string> FOld;
};

// The seasons of 1990 to 2001 in a small catalogue.
class OutputSafetyTest : public qv::test::CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    for (int year = 1990; year <= 2001; ++year) {
      const double jan1 = static_cast<double>(EpochToJD(year));
      Exec("INSERT INTO Table_05 (YEAR, LYear, JDSpring, JDSummer, JDAutumn, JDWinter, LSpring, "
           "LSummer, LAutumn, LWinter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {std::int64_t{year}, 365.2422, jan1 + 79.25, jan1 + 172.0, jan1 + 265.5, jan1 + 355.0, 92.75, 93.5,
            89.5, 89.0});
    }
    FWriter.Disconnect();
  }

  TRun Table(const std::string& format, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"table", "--type", "0", "--from", "1990", "--to", "2001", "--format", format,
                                     "--catalogue", FFile.string()};
    args.insert(args.end(), more.begin(), more.end());
    return RunCommand(args);
  }
};

TEST_F(OutputSafetyTest, OutputKeepsPermissionsAndWritesThroughFifos) {
  const fs::path file = FFolder / "private.csv";
  std::ofstream(file) << "old";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(Table("csv", {"--output", file.string()}).code, 0);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadAll(file).substr(0, 5), "Year,");

  // Every file option writes through a FIFO instead of replacing it.
  const fs::path fifo = FFolder / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::vector<std::string>& option :
       {std::vector<std::string>{"--output", fifo.string()}, {"--save-document", fifo.string()}}) {
    auto reader = std::async(std::launch::async, [&] { return ReadAll(fifo); });
    const TRun r = Table(option[0] == "--output" ? "xlsx" : "text", option);
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string got = reader.get();
    EXPECT_EQ(got.substr(0, 2), option[0] == "--output" ? "PK" : "<?") << option[0];
    EXPECT_TRUE(fs::is_fifo(fifo));
  }
}

TEST_F(OutputSafetyTest, AFullDeviceFailsEveryOutput) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const char* format : {"text", "xlsx"}) {
    const TRun r = Table(format, {"--output", "/dev/full"});
    EXPECT_EQ(r.code, 1) << format;
    EXPECT_NE(r.err.find("cannot write /dev/full: No space left on device"), std::string::npos) << r.err;
  }
  const TRun document = Table("text", {"--save-document", "/dev/full"});
  EXPECT_EQ(document.code, 1);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));

  // Standard output: a stream that failed, or a FILE that cannot flush.
  std::ofstream full("/dev/full");
  full << std::string(100000, 'x');
  std::ostringstream err;
  EXPECT_EQ(FinishStandardOutput(0, full, stdout, err), 1);
  EXPECT_NE(err.str().find("cannot write standard output"), std::string::npos);
  std::FILE* file = std::fopen("/dev/full", "w");
  ASSERT_NE(file, nullptr);
  std::fputs("a line that stays in the buffer\n", file);
  std::ostringstream fine, err2;
  EXPECT_EQ(FinishStandardOutput(0, fine, file, err2), 1);
  EXPECT_NE(err2.str().find("No space left on device"), std::string::npos) << err2.str();
  std::fclose(file);
  // A usage error keeps its own code.
  std::ostringstream err3;
  std::ofstream full2("/dev/full");
  full2 << std::string(100000, 'x');
  EXPECT_EQ(FinishStandardOutput(2, full2, stdout, err3), 2);
}

// The program itself, run with its standard output on a full device.
TEST(StandardOutputTest, TheProgramExitsWithOneWhenStandardOutputIsFull) {
  const fs::path cli = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "quorvane-cli";
  if (!fs::exists(cli) || !fs::exists("/dev/full")) GTEST_SKIP() << "no " << cli << " or /dev/full";
  const std::string command = "'" + cli.string() + "' convert --jd 2451545 > /dev/full 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST_F(OutputSafetyTest, SpreadsheetOnStandardOutputUsesNoPredictableName) {
  const fs::path temp = FFolder / "tmp";
  fs::create_directories(temp);
  const TScopedEnv tmpdir("TMPDIR", temp.string());
  // A link planted at the name the program once used must not be followed.
  const fs::path victim = FFolder / "victim.txt";
  std::ofstream(victim) << "precious";
  fs::create_symlink(victim, temp / ("qv-export-" + std::to_string(::getpid()) + ".xlsx"));
  const TRun r = Table("xlsx");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 2), "PK");
  EXPECT_EQ(ReadAll(victim), "precious");
  EXPECT_EQ(std::distance(fs::directory_iterator(temp), fs::directory_iterator()), 1);  // only the link
}

TEST_F(OutputSafetyTest, RefusedInput) {
  struct TCase {
    std::vector<std::string> Args;
    const char* Message;
  };
  const TCase cases[] = {
      {{"table", "--type", "5", "--eclipse-types", "", "--format", "text"}, "--eclipse-types: at least one of"},
      {{"table", "--type", "6", "--eclipse-types", "none", "--format", "text"}, "--eclipse-types: at least one of"},
      {{"places", "search", "a", "--limit", "4294967296"}, "--limit: from 1 to 100000"},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> args = c.Args;
    if (args[0] == "table") args.insert(args.end(), {"--catalogue", FFile.string()});
    const TRun r = RunCommand(args);
    EXPECT_EQ(r.code, 1) << c.Message;
    EXPECT_NE(r.err.find(c.Message), std::string::npos) << r.err;
  }
}

TEST_F(OutputSafetyTest, AnEmptyCatalogueIsNamedWithTheWayToANewOne) {
  const fs::path empty = FFolder / "empty.db";
  std::ofstream(empty).close();
  const TRun r = RunCommand({"table", "--type", "0", "--format", "text", "--catalogue", empty.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(empty.string()), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("quorvane-cli catalogue build"), std::string::npos) << r.err;
}

// A row without a value it always has is damage: reported, never shown as zeros.
TEST_F(OutputSafetyTest, EmptyKeyValuesMarkTheCatalogueDamaged) {
  FWriter.Connect(FFile, TCatalogueQuery::omCreate);
  Exec("UPDATE Table_05 SET JDSummer = NULL WHERE YEAR = 1995");
  FWriter.Disconnect();
  const TRun table = Table("text");
  EXPECT_EQ(table.code, 1);
  EXPECT_NE(table.err.find("is damaged: a row has no JDSummer"), std::string::npos) << table.err;
  const TRun info = RunCommand({"catalogue", "info", "--file", FFile.string()});
  EXPECT_EQ(info.code, 1);
  EXPECT_NE(info.err.find("1 rows of Table_05 have no JDSummer"), std::string::npos) << info.err;
}

// The user's data folder comes before the installed catalogue, and a build writes there.
TEST_F(OutputSafetyTest, TheCatalogueIsFoundAndBuiltInTheUsersDataFolder) {
  const TScopedEnv data("XDG_DATA_HOME", (FFolder / "data").string());
  const fs::path userCatalogue = FFolder / "data" / "Quorvane" / "qvt.db";
  const TRun build = RunCommand({"catalogue", "build", "--from", "2000", "--to", "2001", "--tables", "Table_05",
                                 "--no-progress"});
  ASSERT_EQ(build.code, 0) << build.err;
  EXPECT_TRUE(fs::is_regular_file(userCatalogue));
  const TRun table = RunCommand({"table", "--type", "0", "--from", "2000", "--to", "2001", "--format", "csv"});
  ASSERT_EQ(table.code, 0) << table.err;
  EXPECT_NE(table.out.find("\n2000,"), std::string::npos) << table.out;
  const TRun info = RunCommand({"catalogue", "info"});
  EXPECT_NE(info.out.find("file: " + userCatalogue.string()), std::string::npos) << info.out;
}

// A FIFO where the catalogue should be, named or in the user's data folder: every
// command refuses it at once instead of waiting for a writer. Should a command open it
// all the same, a writer that comes and goes after a moment lets it go on.
TEST_F(OutputSafetyTest, AFifoIsNoCatalogue) {
  const TScopedEnv data("XDG_DATA_HOME", (FFolder / "data").string());
  fs::create_directories(FFolder / "data" / "Quorvane");
  const fs::path named = FFolder / "named.db", inFolder = FFolder / "data" / "Quorvane" / "qvt.db";
  ASSERT_EQ(::mkfifo(named.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(inFolder.c_str(), 0600), 0);
  const std::vector<std::string> base[] = {
      {"eclipse-map", "--catno", "1", "--format", "svg", "--out", (FFolder / "map.svg").string()},
      {"table", "--type", "0", "--from", "1990", "--to", "1991", "--format", "csv"},
      {"catalogue", "info"},
  };
  for (const auto& command : base) {
    for (const fs::path& fifo : {named, inFolder}) {
      std::vector<std::string> args = command;
      if (fifo == named) args.insert(args.end(), {command[0] == "catalogue" ? "--file" : "--catalogue", fifo.string()});
      SCOPED_TRACE(command[0] + " " + fifo.string());
      std::atomic<bool> done{false};
      auto unblock = std::async(std::launch::async, [&] {
        for (int i = 0; i < 40 && !done; ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
          if (fd >= 0) {
            ::close(fd);
            return true;
          }
        }
        return false;
      });
      const TRun r = RunCommand(args);
      done = true;
      EXPECT_FALSE(unblock.get()) << "the FIFO was opened";
      EXPECT_NE(r.code, 0);
      EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
      EXPECT_TRUE(fs::is_fifo(fifo));
    }
  }
}

// A place name in another encoding than UTF-8 (Latin-1 "Zurich" with u-umlaut), with a
// noncharacter and a surrogate: every file that holds it stays readable by independent
// readers, the bad bytes shown as U+FFFD.
TEST_F(OutputSafetyTest, TextThatIsNoUtf8LeavesEveryFileReadable) {
  if (std::system("/usr/bin/python3 -c 'import json, openpyxl, xml.etree.ElementTree' 2>/dev/null") != 0)
    GTEST_SKIP() << "no /usr/bin/python3 with json, openpyxl and xml.etree";
  const std::string place = "Z\xfcrich \xef\xbf\xbe \xed\xa0\x80";
  const struct {
    const char* Format;
    const char* Reader;
  } cases[] = {
      {"json", "import json,sys; t=json.dumps(json.load(open(sys.argv[1],encoding='utf-8')),ensure_ascii=False)"},
      {"xlsx", "import openpyxl,sys; b=openpyxl.load_workbook(sys.argv[1]); t=b.properties.title"},
      {"html", "import sys; t=open(sys.argv[1],encoding='utf-8').read()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Format);
    const fs::path file = FFolder / (std::string("place.") + c.Format);
    // The rise and set table names its place in its title.
    const TRun r = RunCommand({"table", "--type", "rcs", "--months", "2020-01:1", "--zone", "14", "--place", place,
                               "--format", c.Format, "--catalogue", FFile.string(), "--output", file.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string command = std::string("/usr/bin/python3 -c \"") + c.Reader +
                                "; assert 'Z\\ufffdrich' in t, t[:300]\" '" + file.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
  const fs::path document = FFolder / "place.qtx";
  const TRun saved = Table("csv", {"--place", place, "--save-document", document.string()});
  ASSERT_EQ(saved.code, 0) << saved.err;
  const std::string read = "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; "
                           "assert 'Z\\ufffdrich' in E.parse(sys.argv[1]).getroot().find('.//Place').text\" '" +
                           document.string() + "'";
  EXPECT_EQ(std::system(read.c_str()), 0) << read;
}

}  // namespace
}  // namespace qv::cli::test
