#include "time/DeltaTTableFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "time/Calendars.h"

namespace qv {
namespace {

// A year in this range is an epoch; outside, the number must be a Julian day.
constexpr double kFirstYear = -3000.0;
constexpr double kLastYear = 3000.0;
constexpr double kFirstJD = 625000.0;
constexpr double kLastJD = 2817000.0;
// Delta T never comes near a million seconds (about 11.6 days) within the program's
// range; a larger value is a damaged file, not data.
constexpr double kMaxDeltaTSeconds = 1e6;

// Removes blanks and control characters (CR of DOS line ends, tabs) at both ends.
std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The whole text as a finite decimal number with "." as separator (an optional leading
// "+" is accepted); nothing else, so "12x", "1,5", "nan" and "" do not read.
std::optional<double> ReadNumber(std::string_view text) {
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                         std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Reads one non-empty, comment-free line into an entry, or returns the error code.
TDeltaTTableError ReadEntry(std::string_view line, TDeltaTEntry& entry) {
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return dteSyntaxError;
  const auto x = ReadNumber(Trim(line.substr(0, colon)));
  const auto seconds = ReadNumber(Trim(line.substr(colon + 1)));
  if (!x || !seconds) return dteSyntaxError;
  if (!(std::fabs(*seconds) <= kMaxDeltaTSeconds)) return dteDeltaTOutOfRange;
  if (*x >= kFirstYear && *x <= kLastYear) {
    entry.JD = static_cast<float>(EpochToJD(*x));
  } else if (*x >= kFirstJD && *x <= kLastJD) {
    entry.JD = static_cast<float>(*x);
  } else {
    return dteOutOfRange;
  }
  entry.DeltaT = static_cast<float>(*seconds);
  return dteNone;
}

// Reads the whole file into the table; returns the first error or dteNone.
TDeltaTTableError ReadTable(std::ifstream& in, TDeltaTTable& table) {
  std::string raw;
  while (std::getline(in, raw)) {
    ++table.LineNumber;
    std::string_view line(raw);
    line = Trim(line.substr(0, line.find('!')));
    if (line.empty()) continue;
    if (table.NumValues >= kDeltaTTableCapacity) return dteTooMuchData;
    TDeltaTEntry entry;
    if (const auto error = ReadEntry(line, entry); error != dteNone) return error;
    if (table.NumValues > 0 && !(entry.JD > table.Values[table.NumValues - 1].JD)) return dteNotAscending;
    table.Values[table.NumValues++] = entry;
  }
  // A read failure other than the end of the file: the file cannot be read.
  if (in.bad()) return dteFileNotFound;
  // An empty file (a download that failed, a file cut to nothing) gives no Delta T.
  return table.NumValues == 0 ? dteNoValues : dteNone;
}

}  // namespace

std::string DeltaTTableErrorMessage(const TDeltaTTable& table) {
  const std::string head = "Error reading delta-T table:\r\n";
  const std::string line = "Line " + std::to_string(table.LineNumber);
  switch (table.Error) {
    case dteNone: return {};
    case dteFileNotFound: return head + "File not found:\r\n" + table.FileName;
    case dteSyntaxError: return head + line + ": Syntax error.\r\n" + table.FileName;
    case dteTooMuchData: return head + line + ": Too much data.\r\n" + table.FileName;
    case dteOutOfRange: return head + line + ": JD or year out of range.\r\n" + table.FileName;
    case dteNotAscending: return head + line + ": No ascending order.\r\n" + table.FileName;
    case dteDeltaTOutOfRange: return head + line + ": Delta T out of range.\r\n" + table.FileName;
    case dteNoValues: return head + "The file holds no values.\r\n" + table.FileName;
    default: return head + line + "\r\n" + table.FileName;
  }
}

std::int32_t LoadDeltaTTable(TDeltaTTable& table, const std::string& fileName) {
  ClearDeltaTTable(table, fileName);
  std::error_code ec;
  // Regular files only: a folder does not read and a FIFO or device would block.
  const bool regular = std::filesystem::is_regular_file(fileName, ec);
  std::ifstream in;
  if (regular) in.open(fileName, std::ios::binary);
  const TDeltaTTableError error = in.is_open() ? ReadTable(in, table) : dteFileNotFound;
  if (error == dteNone) {
    table.IsLoaded = true;
    return dteNone;
  }
  table.NumValues = 0;
  table.IsLoaded = false;
  table.Error = error;
  throw EDeltaTTableError(error, DeltaTTableErrorMessage(table));
}

}  // namespace qv
