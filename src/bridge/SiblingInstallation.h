#pragma once
// Whether the sibling ephemeris program is installed in a usable version, found the
// way the desktop finds the program for its documents: the default application of the
// sibling document type names a desktop entry, whose Exec line gives the program.
#include <filesystem>
#include <string>

namespace qv {

// The desktop's MIME type of the sibling program's documents.
inline constexpr const char* kSiblingMimeType = "application/x-tessivo-document";

struct TSiblingInstallation {
  bool Available = false;
  std::filesystem::path Executable;
};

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
