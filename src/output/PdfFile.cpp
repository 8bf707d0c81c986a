/*
 * Reads the file's last kilobyte, or all of it when it is shorter, drops trailing line ends, and
 * accepts the file only when that tail ends in "%%EOF" and contains "startxref".
 */
#include "output/PdfFile.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>

namespace qv {

bool PdfFileIsComplete(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  // The trailer is short; the last kilobyte holds it.
  const std::streamoff tail = std::min<std::streamoff>(size, 1024);
  std::string end(static_cast<std::size_t>(tail), '\0');
  in.seekg(size - tail);
  // An empty file reads nothing here, then fails the length test below.
  if (!in.read(end.data(), tail)) return false;
  while (!end.empty() && (end.back() == '\n' || end.back() == '\r')) end.pop_back();
  constexpr std::string_view kEnd = "%%EOF";
  return end.size() >= kEnd.size() && end.compare(end.size() - kEnd.size(), kEnd.size(), kEnd) == 0 &&
         end.find("startxref") != std::string::npos;
}

}  // namespace qv
