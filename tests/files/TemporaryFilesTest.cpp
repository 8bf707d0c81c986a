// Temporary files: unique and private, removed on signals and, when their process
// died, by the next run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "files/TemporaryFiles.h"
#include "files/TextForXml.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class TemporaryFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FFolder = fs::temp_directory_path() / ("qv_temporaries_" + std::to_string(::getpid()));
    fs::remove_all(FFolder);
    fs::create_directories(FFolder);
  }
  void TearDown() override { fs::remove_all(FFolder); }
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(FFolder), fs::directory_iterator()));
  }
  fs::path FFolder;
};

TEST_F(TemporaryFilesTest, NamesAreUniquePrivateAndTellTheirProcess) {
  TTemporaryFile a(FFolder, "out.xlsx"), b(FFolder, "out.xlsx");
  EXPECT_NE(a.Path(), b.Path());
  const std::string name = a.Path().filename().string();
  EXPECT_EQ(name.rfind(".out.xlsx." + std::to_string(::getpid()) + ".", 0), 0u) << name;
  EXPECT_EQ(fs::status(a.Path()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  {
    TTemporaryFile kept(FFolder, "kept");
    kept.Keep();
  }
  EXPECT_EQ(Entries(), 3u);
}

[[noreturn]] void InterruptedWrite(const fs::path& folder, int signal) {
  RemoveTemporariesOnSignals();
  TTemporaryFile temporary(folder, "report.pdf");
  ::write(temporary.Descriptor(), "partial", 7);
  ::raise(signal);
  std::_Exit(3);
}

TEST_F(TemporaryFilesTest, SignalsRemoveTheTemporariesAndEndTheProcess) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    EXPECT_EXIT(InterruptedWrite(FFolder, signal), ::testing::KilledBySignal(signal), "");
    EXPECT_EQ(Entries(), 0u) << "signal " << signal;
  }
}

// A signal at any moment of a write leaves nothing: a child writes and drops
// temporary files without a pause until a SIGTERM ends it, many times over, with the
// signal at a different moment each time (a signal delivered just after the file came
// into being and before it was known to the cleanup left it behind).
TEST_F(TemporaryFilesTest, NoMomentOfAWriteLeavesItsFileOnASignal) {
  for (int run = 0; run < 200; ++run) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      RemoveTemporariesOnSignals();
      for (;;) {
        TTemporaryFile temporary(FFolder, "loop.csv");
        [[maybe_unused]] const ssize_t n = ::write(temporary.Descriptor(), "x", 1);
      }
    }
    ::usleep(static_cast<useconds_t>(200 + (run * 37) % 900));
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    ASSERT_EQ(Entries(), 0u) << "run " << run;
  }
}

// A program with handlers of its own removes the files of unfinished writes itself;
// files already in place are not touched.
TEST_F(TemporaryFilesTest, RemovingNowTakesOnlyUnfinishedWrites) {
  TTemporaryFile kept(FFolder, "done.txt");
  kept.Keep();
  TTemporaryFile open(FFolder, "open.txt");
  RemoveTemporariesNow();
  EXPECT_FALSE(fs::exists(open.Path()));
  EXPECT_TRUE(fs::exists(kept.Path()));
}

TEST_F(TemporaryFilesTest, StaleTemporariesOfEndedProcessesAreRemoved) {
  const pid_t child = ::fork();
  if (child == 0) std::_Exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
  for (const std::string& name : {".qvt.db." + dead + ".AbC123.tmp", ".qvt.db." + alive + ".AbC123.tmp",
                                  ".other.db." + dead + ".AbC123.tmp", std::string("qvt.db")})
    std::ofstream(FFolder / name) << "x";
  RemoveStaleTemporariesOf(FFolder / "qvt.db");
  EXPECT_FALSE(fs::exists(FFolder / (".qvt.db." + dead + ".AbC123.tmp")));
  EXPECT_TRUE(fs::exists(FFolder / (".qvt.db." + alive + ".AbC123.tmp")));
  EXPECT_TRUE(fs::exists(FFolder / (".other.db." + dead + ".AbC123.tmp")));
  EXPECT_TRUE(fs::exists(FFolder / "qvt.db"));
}

// What XML and JSON cannot hold becomes U+FFFD, one for each byte that begins no
// sequence; valid text of every length passes as it is.
TEST(TextForXmlTest, InvalidUtf8AndNoncharactersAreReplaced) {
  const std::string r = "\xef\xbf\xbd";
  const std::pair<std::string, std::string> cases[] = {
      {"Z\xfcrich", "Z" + r + "rich"},                       // Latin-1
      {"Z\xc3\xbcrich \xe6\x9d\xb1 \xf0\x9f\x8c\x95", "Z\xc3\xbcrich \xe6\x9d\xb1 \xf0\x9f\x8c\x95"},  // 2, 3, 4 bytes
      {"a\xef\xbf\xbe", "a" + r},                             // U+FFFE
      {"a\xef\xbf\xbf" "b", "a" + r + "b"},                       // U+FFFF
      {"\xef\xb7\x90", r},                                     // U+FDD0
      {"\xf4\x8f\xbf\xbf", r},                                 // U+10FFFF
      {"\xed\xa0\x80", r + r + r},                             // a surrogate
      {"\xc0\xaf", r + r},                                      // overlong "/"
      {"\xe0\x80\xaf", r + r + r},                             // overlong, three bytes
      {"\xf4\x90\x80\x80", r + r + r + r},                     // beyond U+10FFFF
      {"end\xe6\x9d", "end" + r + r},                           // cut short
      {"\x80", r},                                              // a stray continuation byte
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ValidUtf8(text), expected) << text;
    EXPECT_EQ(WithoutControlCharacters(text), expected) << text;
  }
  EXPECT_EQ(XmlEscaped("<Z\xfcrich>"), "&lt;Z" + r + "rich&gt;");
}

TEST(TextForXmlTest, ControlCharactersAreLeftOut) {
  EXPECT_EQ(WithoutControlCharacters("Ber\x01lin\x1f"), "Berlin");
  EXPECT_EQ(WithoutControlCharacters("a\tb\r\nc \xc3\xa9"), "a\tb\r\nc \xc3\xa9");
  // Hand-written XML (map files, HTML export): entities, and no control characters.
  EXPECT_EQ(XmlEscaped("<a href=\"x\">R&D\x02</a>"), "&lt;a href=&quot;x&quot;&gt;R&amp;D&lt;/a&gt;");
}

}  // namespace
}  // namespace qv
