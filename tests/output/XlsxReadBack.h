#pragma once
// Reads a spreadsheet back with an independent reader (Python's openpyxl) and gives
// every cell's type, value, number format and vertical alignment, the merges and the
// page setup as "key<TAB>value" lines. Empty when python3 or openpyxl is missing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace qv::test {

// The Python interpreter that has `module`: the one on the PATH, else the system's
// (where the distribution's packages are installed); empty when neither has it.
inline std::string PythonWith(const std::string& module) {
  for (const char* python : {"python3", "/usr/bin/python3"}) {
    const std::string command = std::string(python) + " -c 'import " + module + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) return python;
  }
  return {};
}

inline bool HavePythonModule(const std::string& module) { return !PythonWith(module).empty(); }

// Runs `script` with the interpreter that has `module` and the arguments; its output.
inline std::string RunPython(const std::filesystem::path& folder, const std::string& module,
                             const std::string& script, const std::string& arguments) {
  const std::filesystem::path file = folder / "read_back.py";
  std::ofstream(file) << script;
  const std::string command = PythonWith(module) + " '" + file.string() + "' " + arguments + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
  return out;
}

// "key<TAB>value" lines as a map.
inline std::map<std::string, std::string> KeyValues(const std::string& text) {
  std::map<std::string, std::string> values;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) values[line.substr(0, tab)] = line.substr(tab + 1);
    at = end + 1;
  }
  return values;
}

inline constexpr const char* kXlsxReadBackScript = R"PY(
import sys
import openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
def show(v):
    return repr(v).replace("\n", "\\n")
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is None:
            continue
        kind = "date" if cell.is_date else cell.data_type
        print("%s\t%s|%s|%s|%s" % (cell.coordinate, kind, show(cell.value), cell.number_format,
                                     cell.alignment.vertical))
print("merges\t%s" % " ".join(sorted(str(r) for r in sheet.merged_cells.ranges)))
print("orientation\t%s" % sheet.page_setup.orientation)
print("paper\t%s" % sheet.page_setup.paperSize)
# An absent fitToWidth is the schema's default, 1.
width = sheet.page_setup.fitToWidth
print("fit\t%s|%s|%s" % (sheet.sheet_properties.pageSetUpPr.fitToPage, 1 if width is None else width,
                         sheet.page_setup.fitToHeight))
print("title_rows\t%s" % sheet.print_title_rows)
print("header\t%s|%s" % (sheet.oddHeader.center.font, sheet.oddHeader.center.text))
print("footer\t%s" % sheet.oddFooter.center.text)
print("height3\t%s" % sheet.row_dimensions[3].height)
print("height4\t%s" % sheet.row_dimensions[4].height)
)PY";

}  // namespace qv::test
