/*
 * Finds the sibling program through the freedesktop conventions. The search folders come from the
 * XDG variables with their standard fallbacks. DefaultDesktopEntryFile first checks the
 * mimeapps.list associations for the MIME type, then falls back to a scan for desktop files that
 * list it. FindSiblingInstallation takes the program from that entry's Exec key, resolves it
 * against PATH, and judges the version from the entry's X-Tessivo-Version key.
 */
#include "bridge/SiblingInstallation.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace qv {

// Only keys inside the "[Desktop Entry]" group count, and the first matching line wins. Spaces
// before "=" and after it are dropped, and CR line ends are tolerated. A missing key and an empty
// value both give empty text.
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

// Takes the first word of Exec, where double quotes group spaces and are themselves removed:
// "\"/opt/a b/run\" %f" gives "/opt/a b/run". A first word that is a field code such as %f yields
// no program.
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

// Up to three numbers are combined as major*10000 + minor*100 + patch, each capped at 99999:
// "2.3.1" gives 20301, a fourth part is ignored, and text without digits gives 0.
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

namespace {

std::string ReadSmallText(const std::filesystem::path& file) {
  // Desktop files and lists are small; a FIFO or a huge file is no desktop file.
  std::error_code ec;
  // The 1 MiB limit and the regular-file check keep FIFOs and large files out. Any failure gives
  // empty text, which the parsers treat as having no entries.
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > 1 << 20 || ec) return {};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An unset or empty variable falls back to the given list. Relative items are skipped, so only
// absolute folders are searched.
std::vector<std::filesystem::path> PathList(const char* variable, const std::string& fallback) {
  const char* value = std::getenv(variable);
  std::string text = value && *value ? value : fallback;
  std::vector<std::filesystem::path> paths;
  std::stringstream list(text);
  for (std::string item; std::getline(list, item, ':');)
    if (!item.empty() && item.front() == '/') paths.emplace_back(item);
  return paths;
}

// The variable is used only when it holds an absolute path; otherwise the result is HOME joined
// with underHome, or an empty path when HOME is unset.
std::filesystem::path HomeFolder(const char* variable, const char* underHome) {
  if (const char* value = std::getenv(variable); value && *value == '/') return value;
  const char* home = std::getenv("HOME");
  return home && *home ? std::filesystem::path(home) / underHome : std::filesystem::path();
}

// The desktop file IDs a group of a mimeapps.list names for `mimeType`.
std::vector<std::string> ListedEntries(const std::string& listText, const std::string& group,
                                       const std::string& mimeType) {
  std::istringstream in(listText);
  bool inGroup = false;
  std::vector<std::string> entries;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      inGroup = line == "[" + group + "]";
      continue;
    }
    // Only a line that begins exactly with "type=" in the named group counts. Its ';'-separated
    // IDs are collected in order, and several such lines add up.
    if (!inGroup || line.compare(0, mimeType.size() + 1, mimeType + "=") != 0) continue;
    std::stringstream ids(line.substr(mimeType.size() + 1));
    for (std::string id; std::getline(ids, id, ';');)
      if (!id.empty()) entries.push_back(id);
  }
  return entries;
}

// A desktop file ID in the application folders ("vendor-app.desktop" may also live as
// "vendor/app.desktop").
std::filesystem::path EntryFile(const TDesktopFolders& folders, const std::string& id) {
  // IDs containing "/" or equal to "." or ".." are refused, so the lookup stays inside the
  // application folders.
  if (id.find('/') != std::string::npos || id == "." || id == "..") return {};
  std::error_code ec;
  for (const std::filesystem::path& folder : folders.ApplicationFolders) {
    if (std::filesystem::is_regular_file(folder / id, ec)) return folder / id;
    std::string nested = id;
    // Each dash is tried on its own as a folder separator and restored afterwards, so
    // "a-b-c.desktop" tries "a/b-c.desktop" and then "a-b/c.desktop".
    for (std::size_t dash = nested.find('-'); dash != std::string::npos; dash = nested.find('-', dash + 1)) {
      nested[dash] = '/';
      if (std::filesystem::is_regular_file(folder / nested, ec)) return folder / nested;
      nested[dash] = '-';
    }
  }
  return {};
}

bool ListsMimeType(const std::string& entryText, const std::string& mimeType) {
  std::stringstream types(DesktopEntryValue(entryText, "MimeType"));
  for (std::string type; std::getline(types, type, ';');)
    if (type == mimeType) return true;
  return false;
}

std::filesystem::path ExecutableOnPath(const std::filesystem::path& program) {
  if (program.empty()) return {};
  // An absolute program must be executable as it stands. A relative one with a folder part is
  // refused, and a bare name is looked up in the PATH folders in order.
  if (program.is_absolute()) return ::access(program.c_str(), X_OK) == 0 ? program : std::filesystem::path();
  if (program.has_parent_path()) return {};
  for (const std::filesystem::path& folder : PathList("PATH", "/usr/local/bin:/usr/bin:/bin")) {
    const std::filesystem::path candidate = folder / program;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

// Both lists run from user to system folders: the user config list comes first, then system config
// lists, then the user data folder, then the system data folders. The lookups stop at the first
// hit, so this order sets the precedence.
TDesktopFolders DesktopFoldersFromEnvironment() {
  TDesktopFolders folders;
  const std::filesystem::path configHome = HomeFolder("XDG_CONFIG_HOME", ".config");
  const std::filesystem::path dataHome = HomeFolder("XDG_DATA_HOME", ".local/share");
  if (!configHome.empty()) folders.MimeAppsLists.push_back(configHome / "mimeapps.list");
  for (const auto& folder : PathList("XDG_CONFIG_DIRS", "/etc/xdg")) folders.MimeAppsLists.push_back(folder / "mimeapps.list");
  const std::vector<std::filesystem::path> dataDirs = PathList("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  if (!dataHome.empty()) {
    folders.MimeAppsLists.push_back(dataHome / "applications" / "mimeapps.list");
    folders.ApplicationFolders.push_back(dataHome / "applications");
  }
  for (const auto& folder : dataDirs) {
    folders.MimeAppsLists.push_back(folder / "applications" / "mimeapps.list");
    folders.ApplicationFolders.push_back(folder / "applications");
  }
  return folders;
}

std::filesystem::path DefaultDesktopEntryFile(const TDesktopFolders& folders, const std::string& mimeType) {
  for (const std::filesystem::path& list : folders.MimeAppsLists) {
    const std::string text = ReadSmallText(list);
    // Within each list, "Default Applications" is tried before "Added Associations". The first ID
    // that resolves to an existing file wins.
    for (const char* group : {"Default Applications", "Added Associations"})
      for (const std::string& id : ListedEntries(text, group, mimeType))
        if (std::filesystem::path file = EntryFile(folders, id); !file.empty()) return file;
  }
  for (const std::filesystem::path& folder : folders.ApplicationFolders) {
    std::error_code ec;
    std::vector<std::filesystem::path> entries;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ".desktop") entries.push_back(it->path());
    // The recursive listing is sorted so the fallback choice does not depend on directory order.
    std::sort(entries.begin(), entries.end());
    for (const std::filesystem::path& entry : entries)
      if (ListsMimeType(ReadSmallText(entry), mimeType)) return entry;
  }
  return {};
}

TSiblingInstallation FindSiblingInstallation(const TDesktopFolders& folders) {
  TSiblingInstallation found;
  const std::filesystem::path entry = DefaultDesktopEntryFile(folders, kSiblingMimeType);
  if (entry.empty()) return found;
  const std::string text = ReadSmallText(entry);
  const std::filesystem::path executable = ExecutableOnPath(DesktopEntryExecutable(text));
  if (executable.empty()) return found;
  const std::string version = DesktopEntryValue(text, "X-Tessivo-Version");
  found.Executable = executable;
  found.VersionUnknown = version.empty();
  // A missing version key counts as available. Otherwise the parsed number must pass
  // SiblingVersionAccepted; an entry whose program cannot be resolved returns the
  // default-constructed result.
  found.Available = found.VersionUnknown || SiblingVersionAccepted(SiblingVersionNumber(version));
  return found;
}

}  // namespace qv
