#pragma once
// Line handling of grid cell texts shared by the grid writers: a cell's lines (a
// "\r\n", a "\n" or a lone "\r" breaks a line) and the display width of a line.
#include <string>
#include <vector>

namespace qv {

// The lines of a cell text; an empty text is one empty line.
std::vector<std::string> CellLines(const std::string& text);

// Characters of a UTF-8 line (continuation bytes do not count).
int DisplayWidth(const std::string& line);

}  // namespace qv
