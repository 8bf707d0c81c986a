#pragma once
// A table engine as the command line uses it: the program's Delta T model, the
// standard generators, the catalogue connected, a command-line host; and the writers
// of a finished table in the output formats.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/CliEngineHost.h"
#include "tables/TableEngine.h"

namespace qv::cli {

class TTableSession {
 public:
  // Sets up the program's Delta T model and connects `catalogue`; CliError when the
  // file is missing or is no catalogue.
  TTableSession(std::ostream& err, bool answerYes, bool showProgress,
                const std::filesystem::path& catalogue);

  TTableEngine& Engine() { return FEngine; }
  TCliEngineHost& Host() { return FHost; }

 private:
  TCliEngineHost FHost;
  TTableEngine FEngine;
};

// The output formats of a table.
enum TTableOutputFormat { tofText, tofCsv, tofHtml, tofJson, tofXlsx, tofIcs };

// "text", "csv", "html", "json", "xlsx" or "ics"; CliError otherwise.
TTableOutputFormat ParseTableOutputFormat(const std::string& text);

// Writes the finished table: the grid (both header rows, then the rows) as text, CSV,
// HTML or a spreadsheet (.xlsx bytes), the table's events as an iCalendar file, or the
// typed data table as JSON.
void WriteTable(TTableEngine& engine, TTableOutputFormat format, std::ostream& out);

// Writes `file` with the program's one writer (a temporary file renamed when complete,
// devices and pipes written through, links followed); CliError with the reason.
void WriteOutputFile(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write);

// WriteTable into `file` by the same writer; CliError with the reason.
void WriteTableToFile(TTableEngine& engine, TTableOutputFormat format, const std::filesystem::path& file);

// The default table: the seasons of 1900 to 2000 in TD with the engine's start-up
// settings, written as text. When `catalogue` is missing it is built first (years
// buildFrom..buildTo, the tables in BuildTables or every table the builder computes
// when it is empty) with a progress bar on `err` when showProgress is set.
struct TDefaultTableOptions {
  std::filesystem::path Catalogue;
  int BuildFrom = -2999;
  int BuildTo = 3000;
  bool ShowProgress = false;
  std::vector<std::string> BuildTables;
};
int PrintDefaultTable(const TDefaultTableOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qv::cli
