// The one writer: replacement through a temporary file, links, devices and FIFOs,
// permissions, failed writes and what they leave behind.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

#include "files/FileWriter.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::size_t EntryCount(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class FileWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FFolder = fs::temp_directory_path() / ("qv_writer_" + std::to_string(::getpid()));
    fs::remove_all(FFolder);
    fs::create_directories(FFolder);
  }
  void TearDown() override { fs::remove_all(FFolder); }
  fs::path FFolder;
};

TEST_F(FileWriterTest, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingElse) {
  const fs::path file = FFolder / "settings.ini";
  std::ofstream(file) << "old";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  WriteFileSafely(file, std::string("new text"));
  EXPECT_EQ(ReadAll(file), "new text");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // A new file gets the usual permissions of the process, not the temporary's 0600.
  const mode_t mask = ::umask(022);
  WriteFileSafely(FFolder / "fresh.txt", [](std::ostream& out) { out << "a\n"; });
  ::umask(mask);
  EXPECT_EQ(fs::status(FFolder / "fresh.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(EntryCount(FFolder), 2u);
}

TEST_F(FileWriterTest, FollowsLinksToTheFileTheyName) {
  fs::create_directory(FFolder / "dotfiles");
  const fs::path real = FFolder / "dotfiles" / "qvt.ini";
  std::ofstream(real) << "old";
  fs::create_symlink("dotfiles/qvt.ini", FFolder / "qvt.ini");
  WriteFileSafely(FFolder / "qvt.ini", std::string("new"));
  EXPECT_TRUE(fs::is_symlink(FFolder / "qvt.ini"));
  EXPECT_EQ(ReadAll(real), "new");
  // A link to a file that does not exist yet makes that file.
  fs::create_symlink(FFolder / "dotfiles" / "later.txt", FFolder / "later.txt");
  WriteFileByName(FFolder / "later.txt", [](const fs::path& temporary) { std::ofstream(temporary) << "made"; });
  EXPECT_TRUE(fs::is_symlink(FFolder / "later.txt"));
  EXPECT_EQ(ReadAll(FFolder / "dotfiles" / "later.txt"), "made");
  EXPECT_EQ(EntryCount(FFolder / "dotfiles"), 2u);
}

TEST_F(FileWriterTest, WritesThroughFifosAndDevices) {
  const fs::path fifo = FFolder / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (bool byName : {false, true}) {
    auto reader = std::async(std::launch::async, [&] { return ReadAll(fifo); });
    if (byName)
      WriteFileByName(fifo, [](const fs::path& temporary) { std::ofstream(temporary) << "by name"; });
    else
      WriteFileSafely(fifo, std::string("streamed"));
    EXPECT_EQ(reader.get(), byName ? "by name" : "streamed");
    EXPECT_TRUE(fs::is_fifo(fifo));
  }
  WriteFileByName("/dev/null", [](const fs::path& temporary) { std::ofstream(temporary) << "x"; });
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  try {
    WriteFileSafely("/dev/full", std::string(100, 'x'));
    ADD_FAILURE() << "a full device took the text";
  } catch (const EFileWriteError& e) {
    EXPECT_STREQ(e.what(), "Cannot write /dev/full: No space left on device");
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(FileWriterTest, RefusesFoldersAndMissingFolders) {
  EXPECT_THROW(WriteFileSafely(FFolder, std::string("x")), EFileWriteError);
  try {
    WriteFileSafely(FFolder / "missing" / "a.txt", std::string("x"));
    ADD_FAILURE() << "no error";
  } catch (const EFileWriteError& e) {
    EXPECT_EQ(e.Reason(), "No such file or directory");
    EXPECT_EQ(e.File(), FFolder / "missing" / "a.txt");
  }
}

// Writes 64 kB under a file-size limit of 4 kB (a full disk as far as the writer can
// tell) in a child process; exit code 0 when the old file and nothing else is left.
[[noreturn]] void WriteUnderSizeLimit(const fs::path& file, bool byName) {
  const rlimit limit{4096, 4096};
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string big(65536, 'x');
  try {
    if (byName)
      WriteFileByName(file, [&](const fs::path& temporary) {
        std::ofstream out(temporary, std::ios::binary);
        out << big;
        out.close();
        if (!out) throw std::runtime_error("the library's own write failed");
      });
    else
      WriteFileSafely(file, big);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    std::exit(ReadAll(file) == "old" && EntryCount(file.parent_path()) == 1 ? 0 : 1);
  }
  std::exit(2);
}

TEST_F(FileWriterTest, AFailedWriteKeepsTheOldFileAndRemovesItsTemporary) {
  const fs::path file = FFolder / "table.txt";
  std::ofstream(file) << "old";
  EXPECT_EXIT(WriteUnderSizeLimit(file, false), ::testing::ExitedWithCode(0), "Cannot write .*table\\.txt: File too large");
  EXPECT_EXIT(WriteUnderSizeLimit(file, true), ::testing::ExitedWithCode(0), "the library's own write failed");
  // An error of the caller's own text leaves everything as it was, too.
  EXPECT_THROW(WriteFileSafely(file, [](std::ostream& out) {
                 out << "half";
                 throw std::runtime_error("calculation failed");
               }),
               std::runtime_error);
  EXPECT_EQ(ReadAll(file), "old");
  EXPECT_EQ(EntryCount(FFolder), 1u);
}

}  // namespace
}  // namespace qv
