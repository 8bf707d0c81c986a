#include "bridge/SiblingInstallation.h"

#include <cctype>
#include <sstream>

namespace qv {

std::string DesktopEntryValue(const std::string& entryText, const std::string& key) {
  std::istringstream in(entryText);
  bool inEntry = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    if (!inEntry) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string name = line.substr(0, eq);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name != key) continue;
    std::string value = line.substr(eq + 1);
    while (!value.empty() && value.front() == ' ') value.erase(value.begin());
    return value;
  }
  return {};
}

std::filesystem::path DesktopEntryExecutable(const std::string& entryText) {
  const std::string exec = DesktopEntryValue(entryText, "Exec");
  std::string program;
  bool quoted = false;
  for (char c : exec) {
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (c == ' ' && !quoted) {
      if (!program.empty()) break;
      continue;
    }
    program += c;
  }
  if (program.empty() || program[0] == '%') return {};
  return program;
}

int SiblingVersionNumber(const std::string& text) {
  // The first run of digits and dots that starts with a digit.
  std::size_t at = 0;
  while (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  int parts[3] = {0, 0, 0};
  for (int i = 0; i < 3 && at < text.size(); ++i) {
    int value = 0;
    bool digits = false;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      value = value * 10 + (text[at] - '0');
      if (value > 99999) value = 99999;
      digits = true;
      ++at;
    }
    parts[i] = digits ? value : 0;
    if (at >= text.size() || text[at] != '.') break;
    ++at;
  }
  return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

}  // namespace qv
