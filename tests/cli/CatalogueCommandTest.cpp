// quorvane-cli catalogue: options, messages and the build/info round trip.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

#include <filesystem>
#include <sstream>
#include <string>

#include "cli/CliRunSupport.h"
#include "cli/Commands.h"
#include "tables/CatalogueQuery.h"

namespace qv::cli {
namespace {

namespace fs = std::filesystem;

struct TRun {
  int FCode;
  std::string FOut, FErr;
};

TRun RunCommand(const Args& args) {
  std::ostringstream out, err;
  const int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(CatalogueCommand, HelpNamesTheActionsAndOptions) {
  const TRun r = RunCommand({"catalogue", "--help"});
  EXPECT_EQ(r.FCode, 0);
  for (const char* text : {"build", "info", "--from", "--to", "--tables", "--jobs", "--out"})
    EXPECT_NE(r.FOut.find(text), std::string::npos) << text;
}

TEST(CatalogueCommand, BadInputIsAClearErrorOnStandardError) {
  const fs::path out = fs::temp_directory_path() / ("qv-cli-bad-" + std::to_string(::getpid()) + ".db");
  const std::vector<Args> cases = {
      {"catalogue"},
      {"catalogue", "rebuild"},
      {"catalogue", "build", "--from", "-3000", "--out", out.string()},
      {"catalogue", "build", "--from", "2001", "--to", "2000", "--out", out.string()},
      {"catalogue", "build", "--jobs", "0", "--out", out.string()},
      {"catalogue", "build", "--tables", "Table_99", "--out", out.string()},
      {"catalogue", "build", "--tables", ",", "--out", out.string()},
      {"catalogue", "info", "--jobs", "2"},
      {"catalogue", "info", "--file", out.string()},  // does not exist
  };
  for (const Args& args : cases) {
    const TRun r = RunCommand(args);
    EXPECT_EQ(r.FCode, 1) << args.back();
    EXPECT_NE(r.FErr.find("quorvane-cli catalogue: "), std::string::npos) << r.FErr;
    EXPECT_TRUE(r.FOut.empty());
  }
  // A number that does not read is a usage error, as the README says.
  const TRun two = RunCommand({"catalogue", "build", "--jobs", "two", "--out", out.string()});
  EXPECT_EQ(two.FCode, 2);
  EXPECT_NE(two.FErr.find("--jobs: not an integer: 'two'"), std::string::npos) << two.FErr;
  EXPECT_FALSE(fs::exists(out));
}

// A folder for the catalogue that cannot be made (under /sys, whoever runs the test;
// under a regular file) is said as such, not as a missing file.
TEST(CatalogueCommand, AFolderThatCannotBeMadeIsSaidAsSuch) {
  const fs::path file = fs::temp_directory_path() / ("qv-cli-notafolder-" + std::to_string(::getpid()));
  std::ofstream(file) << "x";
  for (const fs::path& folder : {fs::path("/sys/qv_catalogue_folder"), file / "sub"}) {
    const TRun r = RunCommand({"catalogue", "build", "--from", "2000", "--to", "2000", "--tables", "Table_05",
                               "--out", (folder / "qvt.db").string(), "--no-progress"});
    EXPECT_EQ(r.FCode, 1);
    EXPECT_NE(r.FErr.find("cannot make the folder " + folder.string() + ": "), std::string::npos) << r.FErr;
    EXPECT_EQ(r.FErr.find("No such file or directory"), std::string::npos) << r.FErr;
  }
  fs::remove(file);
}

TEST(CatalogueCommand, BuildThenInfo) {
  const fs::path folder = fs::temp_directory_path() / ("qv-cli-cat-" + std::to_string(::getpid()));
  const fs::path out = folder / "sub" / "qvt.db";
  const TRun build = RunCommand({"catalogue", "build", "--from", "2000", "--to", "2000", "--tables",
                          "table_05,Table_06", "--jobs", "1", "--out", out.string()});
  EXPECT_EQ(build.FCode, 0) << build.FErr;
  EXPECT_NE(build.FErr.find("Table_05: 1 rows"), std::string::npos) << build.FErr;
  EXPECT_NE(build.FErr.find("%"), std::string::npos) << "progress bar";

  const TRun info = RunCommand({"catalogue", "info", "--file", out.string()});
  EXPECT_EQ(info.FCode, 0) << info.FErr;
  for (const char* line : {"YearFrom: 2000\n", "YearTo: 2000\n", "Table_05: 1\n", "Table_06: 49\n",
                           "Tables: Table_05,Table_06\n"})
    EXPECT_NE(info.FOut.find(line), std::string::npos) << line << " in\n" << info.FOut;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace qv::cli

namespace {

// A closed terminal (SIGHUP) cancels a build like Ctrl+C: no temporary file is left and
// no catalogue appears.
TEST(CatalogueCommand, HangUpCancelsTheBuildAndLeavesNothing) {
  const auto folder = std::filesystem::temp_directory_path() / "qv_catalogue_hangup";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto output = folder / "qvt.db";
  std::thread hangUp([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::raise(SIGHUP);
  });
  const qv::cli::test::TRun r = qv::cli::test::RunCommand(
      {"catalogue", "build", "--from", "-2999", "--to", "3000", "--out", output.string(), "--no-progress"});
  hangUp.join();
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("cancelled"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

// Under nohup (HUP ignored) or as a background job of a shell (INT ignored) the build
// goes on through those signals, and they stay ignored after it.
TEST(CatalogueCommand, IgnoredSignalsStayIgnoredDuringABuild) {
  const auto folder = std::filesystem::temp_directory_path() / ("qv_catalogue_nohup_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const auto output = folder / "qvt.db";
  struct sigaction ignore {}, oldHup {}, oldInt {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGHUP, &ignore, &oldHup);
  ::sigaction(SIGINT, &ignore, &oldInt);
  std::atomic<bool> done{false};
  std::thread signals([&done] {
    while (!done) {
      std::raise(SIGHUP);
      std::raise(SIGINT);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const qv::cli::test::TRun r = qv::cli::test::RunCommand({"catalogue", "build", "--from", "2000", "--to", "2003",
                                                           "--tables", "Table_05,Table_06", "--jobs", "1", "--out",
                                                           output.string(), "--no-progress"});
  done = true;
  signals.join();
  struct sigaction afterHup {}, afterInt {};
  ::sigaction(SIGHUP, &oldHup, &afterHup);
  ::sigaction(SIGINT, &oldInt, &afterInt);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(output));
  EXPECT_EQ(afterHup.sa_handler, SIG_IGN);
  EXPECT_EQ(afterInt.sa_handler, SIG_IGN);
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// "catalogue info" reports a damaged or incomplete catalogue instead of counting rows.
TEST(CatalogueCommand, InfoRefusesADamagedOrIncompleteCatalogue) {
  const auto folder = std::filesystem::temp_directory_path() / "qv_catalogue_damaged";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto good = folder / "good.db";
  ASSERT_EQ(qv::cli::test::RunCommand({"catalogue", "build", "--from", "2000", "--to", "2001", "--tables",
                                       "Table_05", "--out", good.string(), "--no-progress"})
                .code,
            0);
  EXPECT_EQ(qv::cli::test::RunCommand({"catalogue", "info", "--file", good.string()}).code, 0);

  // Cut in half: the structure is broken.
  const auto cut = folder / "cut.db";
  {
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  const qv::cli::test::TRun damaged = qv::cli::test::RunCommand({"catalogue", "info", "--file", cut.string()});
  EXPECT_EQ(damaged.code, 1);
  EXPECT_NE(damaged.err.find("The catalogue is damaged"), std::string::npos) << damaged.err;

  // A table gone: incomplete.
  qv::TCatalogueQuery writer;
  writer.Connect(good, qv::TCatalogueQuery::omCreate);
  writer.AddLine("DROP TABLE Table_13");
  writer.ExecSQL();
  writer.Disconnect();
  const qv::cli::test::TRun incomplete = qv::cli::test::RunCommand({"catalogue", "info", "--file", good.string()});
  EXPECT_EQ(incomplete.code, 1);
  EXPECT_NE(incomplete.err.find("Table_13 is missing"), std::string::npos) << incomplete.err;
  std::filesystem::remove_all(folder);
}

}  // namespace
