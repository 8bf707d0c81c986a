#pragma once
// Whether the sibling ephemeris program is installed in a usable version, found the
// way the desktop finds the program for its documents: the default application of the
// sibling document type names a desktop entry, whose Exec line gives the program.
#include <filesystem>
#include <string>
#include <vector>

namespace qv {

// The desktop's MIME type of the sibling program's documents.
inline constexpr const char* kSiblingMimeType = "application/x-tessivo-document";

struct TSiblingInstallation {
  bool Available = false;
  std::filesystem::path Executable;
  // The desktop entry named no version: the program's own --version is asked when the
  // user hands a table over, not before (nothing is run unasked).
  bool VersionUnknown = false;
};

// Where the desktop keeps its desktop entries and its choices of default applications
// (freedesktop.org: $XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, $XDG_DATA_HOME/applications,
// $XDG_DATA_DIRS/applications, with their defaults), in the order they are read.
struct TDesktopFolders {
  std::vector<std::filesystem::path> MimeAppsLists;       // mimeapps.list files
  std::vector<std::filesystem::path> ApplicationFolders;  // folders of *.desktop files
};
TDesktopFolders DesktopFoldersFromEnvironment();

// The desktop entry file that opens documents of `mimeType`, found by reading files
// only: the first entry the [Default Applications] of the mimeapps.list files name for
// it that exists in an application folder, else the first entry (by folder, then by
// name) whose MimeType lists it; empty when there is none.
std::filesystem::path DefaultDesktopEntryFile(const TDesktopFolders& folders, const std::string& mimeType);

// The sibling program as its desktop entry describes it, without running anything: the
// executable of its Exec line (looked up in $PATH when not absolute) and the version of
// its "X-Tessivo-Version" key. Not Available when there is no entry or no executable
// program, or when the version named is too old.
TSiblingInstallation FindSiblingInstallation(const TDesktopFolders& folders);

// The program of a desktop entry's text: the first word of its Exec line, without
// double quotes and field codes ("%f"); empty when there is none.
std::filesystem::path DesktopEntryExecutable(const std::string& entryText);
// The value of a key of the "[Desktop Entry]" group; empty when missing.
std::string DesktopEntryValue(const std::string& entryText, const std::string& key);

// Version text "a.b.c[.d]" (the first such group of digits in `text`) as
// a * 10000 + b * 100 + c; a missing or non-numeric part counts 0.
int SiblingVersionNumber(const std::string& text);
// Version 4.0.0 or later.
inline bool SiblingVersionAccepted(int versionNumber) { return versionNumber >= 40000; }

}  // namespace qv
