#pragma once
// The cells of one line of a reference CSV file: commas inside double quotes belong to
// the cell, the quotes and a carriage return are dropped.
#include <string>
#include <vector>

namespace qv::test {

inline std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    else if (c == ',' && !quoted) out.push_back(cell), cell.clear();
    else if (c != '\r') cell += c;
  }
  out.push_back(cell);
  return out;
}

}  // namespace qv::test
