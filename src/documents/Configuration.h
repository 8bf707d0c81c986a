#pragma once
// The program's configuration "qvt.ini": a table document (the settings of the last
// run) followed by a "Configuration" element with the folders for documents and
// exports, the chosen catalogue, the eight grid colours, the last used documents, the observer dialog's
// expanded state, the toolbar's visibility and side, and the size and place of the
// program's other windows.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "documents/TableDocument.h"

namespace qv {

// The last used documents: at most six, most recent first.
inline constexpr std::size_t kLastUsedFilesMax = 6;

// The eight grid colours, in the order of the engine's colours.
using TConfigurationColors = std::array<TColor, 8>;

struct TProgramConfiguration {
  std::string DocumentsFolder;
  std::string ExportFolder;
  // The event catalogue the user chose; empty: the usual places (user's data folder,
  // then the installed one; tables/CatalogueLocation.h).
  std::string CatalogueFile;
  TConfigurationColors Colors = {0x00FFFFFF, 0x00F0F0F0, 0x00E8E8E8, 0x00800000,
                                 0x00808080, 0x00FF0000, 0xFF000018, 0x00F0CAA6};
  std::vector<std::string> LastUsedFiles;  // full paths
  bool ObserverDlgExpanded = false;
  bool ToolBarVisible = true;
  int ToolBarAlign = 0;  // 0 docked at the top, 1 at the left
  // Size and place of other windows by name ("EclipseMap"), as the toolkit saves them,
  // in Base64 (Configuration/Windows/NAME).
  std::map<std::string, std::string> WindowGeometries;
};

// Appends the "Configuration" element. System colours (top byte 0xFF) are written as
// their RGB value through `systemColor`.
void WriteConfiguration(pugi::xml_node root, const TProgramConfiguration& configuration,
                        const std::function<TColor(TColor)>& systemColor);

// Reads the "Configuration" element below `root` over `current` (a missing element or
// value keeps the current one): a folder only when `folderExists`, the last used
// documents only those that `fileExists`, at most six. EDocumentValueError for a value
// that is not of its kind.
TProgramConfiguration ReadConfiguration(pugi::xml_node root, const TProgramConfiguration& current,
                                        const std::function<bool(const std::string&)>& folderExists,
                                        const std::function<bool(const std::string&)>& fileExists);

// The list of last used files after opening or saving `file`: at the top, its first
// later entry equal ignoring case removed, at most six kept.
void AddLastUsedFile(std::vector<std::string>& files, const std::string& file);

// Caption of reopen command `index` (0..5): "&1 name", with the folder in front of the
// name unless it is the documents folder (ignoring case).
std::string ReopenCaption(std::size_t index, const std::string& file, const std::string& documentsFolder);

}  // namespace qv
