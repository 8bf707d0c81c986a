// The manual page quorvane-cli(1) lists the same options as the program's own help,
// command by command, so the page cannot drift from what the program accepts.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "CliRunSupport.h"

namespace qv::cli::test {
namespace {

const char* const kCommands[] = {"default",  "table",   "catalogue", "convert",     "deltat",  "position",
                                 "riseset",  "eclipse", "eclipse-map", "handover", "places"};

std::string ReadManPage() {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/dist/man/quorvane-cli.1");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Roff escapes of the generated page back to plain text.
std::string Unescape(std::string line) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\\-", "-"}, {"\\e", "\\"}, {"\\&", ""}}) {
    for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
      line.replace(at, from.size(), to);
  }
  return line;
}

void AddOptionsOf(const std::string& line, std::set<std::string>& options) {
  static const std::regex option("--[a-z][a-z0-9-]*");
  for (auto it = std::sregex_iterator(line.begin(), line.end(), option); it != std::sregex_iterator(); ++it)
    options.insert(it->str());
}

// The options a help text lists: those of its usage lines (from "Usage:" to the first
// blank line) and of the lines that define an option (they start with one). Options
// only mentioned in the prose do not count.
std::set<std::string> ListedOptions(const std::string& help) {
  std::set<std::string> options;
  std::istringstream lines(help);
  bool inUsage = false;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
      inUsage = false;
      continue;
    }
    if (line.compare(first, 6, "Usage:") == 0) inUsage = true;
    if (inUsage || line.compare(first, 2, "--") == 0) AddOptionsOf(line, options);
  }
  return options;
}

// The text of the page between the heading `heading` (".SS table", ".SH SYNOPSIS") and
// the next heading, roff escapes undone.
std::string Section(const std::string& page, const std::string& heading) {
  std::istringstream lines(page);
  std::string text;
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(".SS ", 0) == 0 || line.rfind(".SH ", 0) == 0) {
      if (inside) break;
      inside = line == heading;
      continue;
    }
    if (inside && line.rfind(".", 0) != 0) text += Unescape(line) + "\n";
  }
  return text;
}

TEST(ManPage, EveryCommandListsTheOptionsOfItsHelp) {
  const std::string page = ReadManPage();
  ASSERT_FALSE(page.empty()) << "dist/man/quorvane-cli.1 missing";
  for (const char* command : kCommands) {
    const TRun help = RunCommand({command, "--help"});
    ASSERT_EQ(help.code, 0) << command;
    const std::string section = Section(page, std::string(".SS ") + command);
    ASSERT_FALSE(section.empty()) << "no section for " << command
                                  << "; regenerate with tools/make_man_pages.py";
    EXPECT_EQ(ListedOptions(section), ListedOptions(help.out))
        << command << ": the page and --help differ; regenerate with tools/make_man_pages.py";
  }
}

TEST(ManPage, SynopsisAndOptionsFollowTheProgramsUsage) {
  const std::string page = ReadManPage();
  const TRun help = RunCommand({"--help"});
  ASSERT_EQ(help.code, 0);
  std::set<std::string> documented = ListedOptions(Section(page, ".SH SYNOPSIS"));
  // The option tags of that section (".B \-\-help") are roff requests, read separately.
  std::istringstream raw(page);
  for (std::string line; std::getline(raw, line);)
    if (line.rfind(".B \\-\\-", 0) == 0) AddOptionsOf(Unescape(line), documented);
  const std::set<std::string> listed = ListedOptions(help.out);
  EXPECT_EQ(documented, listed);
  EXPECT_TRUE(listed.count("--version")) << help.out;
}

// A help text's option list is what the comparison rests on: it must hold every option
// a command defines, and not options only named in passing.
TEST(ManPage, OptionListsComeFromUsageAndOptionLines) {
  const std::string help =
      "Usage: x cmd --jd JD [--now]\n"
      "       x cmd --from A\n"
      "\n"
      "Text that names --place-id in passing.\n"
      "  --jd JD       a day\n"
      "  --lat DEG, --lon DEG\n"
      "                the place, see --observer\n";
  EXPECT_EQ(ListedOptions(help), (std::set<std::string>{"--jd", "--now", "--from", "--lat", "--lon"}));
  EXPECT_EQ(Unescape("\\-\\-print\\-pdf \\e \\&."), "--print-pdf \\ .");
}

}  // namespace
}  // namespace qv::cli::test
