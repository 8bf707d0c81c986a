/*
 * Writes and reads the program configuration as a "Configuration" XML element, and keeps the
 * last-used file list and its menu captions. Reading starts from a copy of the current
 * configuration and changes only what the element holds; a malformed colour, boolean or integer
 * throws EDocumentValueError with the element path. Writing turns system colours into plain RGB
 * through the caller's function.
 */
#include "documents/Configuration.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>

namespace qv {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return text;
}

// Folder names compared without a trailing separator.
std::string FolderKey(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return Lower(folder);
}

void SetText(pugi::xml_node parent, const char* name, const std::string& value) {
  parent.append_child(name).text().set(value.c_str());
}

[[noreturn]] void Fail(const std::string& path, const char* text, const char* problem) {
  // The quoted text is cut to 40 characters so a long value keeps the message short.
  throw EDocumentValueError(path + ": '" + std::string(text).substr(0, 40) + "' " + problem);
}

}  // namespace

void WriteConfiguration(pugi::xml_node root, const TProgramConfiguration& c,
                        const std::function<TColor(TColor)>& systemColor) {
  pugi::xml_node configuration = root.append_child("Configuration");
  pugi::xml_node paths = configuration.append_child("Paths");
  SetText(paths, "Documents", c.DocumentsFolder);
  SetText(paths, "Export", c.ExportFolder);
  SetText(paths, "Catalogue", c.CatalogueFile);
  pugi::xml_node colors = configuration.append_child("Colors");
  for (std::size_t i = 0; i < c.Colors.size(); ++i) {
    TColor color = c.Colors[i];
    // When no callback is given, the top byte is simply cleared.
    if ((color >> 24) == 0xFF) color = systemColor ? systemColor(color) & 0x00FFFFFF : color & 0x00FFFFFF;
    // Colours are numbered from 1, so index 0 is written as element "C1".
    SetText(colors, ("C" + std::to_string(i + 1)).c_str(), FormatDocumentColor(color));
  }
  pugi::xml_node lru = configuration.append_child("LRU");
  for (const std::string& file : c.LastUsedFiles) SetText(lru, "File", file);
  SetText(configuration.append_child("ObserverDlg"), "Expanded", FormatDocumentBool(c.ObserverDlgExpanded));
  pugi::xml_node toolbar = configuration.append_child("ToolBar");
  SetText(toolbar, "Visible", FormatDocumentBool(c.ToolBarVisible));
  SetText(toolbar, "Align", FormatDocumentInteger(c.ToolBarAlign));
  if (!c.WindowGeometries.empty()) {
    pugi::xml_node windows = configuration.append_child("Windows");
    for (const auto& [name, geometry] : c.WindowGeometries) SetText(windows, name.c_str(), geometry);
  }
}

TProgramConfiguration ReadConfiguration(pugi::xml_node root, const TProgramConfiguration& current,
                                        const std::function<bool(const std::string&)>& folderExists,
                                        const std::function<bool(const std::string&)>& fileExists) {
  TProgramConfiguration c = current;
  const pugi::xml_node configuration = root.child("Configuration");
  const pugi::xml_node paths = configuration.child("Paths");
  for (auto [name, folder] : {std::pair{"Documents", &c.DocumentsFolder}, std::pair{"Export", &c.ExportFolder}}) {
    const pugi::xml_node node = paths.child(name);
    const std::string value = node.text().get();
    // A missing, empty or non-existent folder keeps the current value.
    if (node && !value.empty() && folderExists(value)) *folder = value;
  }
  // Kept even when the file is gone: the start says so instead of using another one.
  if (const pugi::xml_node node = paths.child("Catalogue")) c.CatalogueFile = node.text().get();
  const pugi::xml_node colors = configuration.child("Colors");
  for (std::size_t i = 0; i < c.Colors.size(); ++i) {
    const std::string name = "C" + std::to_string(i + 1);
    const pugi::xml_node node = colors.child(name.c_str());
    if (!node) continue;
    const auto color = ParseDocumentColor(node.text().get());
    if (!color) Fail("Configuration/Colors/" + name, node.text().get(), "is not a colour ($00BBGGRR).");
    c.Colors[i] = *color;
  }
  if (const pugi::xml_node lru = configuration.child("LRU")) {
    // The list is cleared only when an LRU element exists. Empty names and files that do not exist
    // are then dropped, and the first six valid ones are kept in document order.
    c.LastUsedFiles.clear();
    for (const pugi::xml_node file : lru.children("File")) {
      const std::string name = file.text().get();
      if (c.LastUsedFiles.size() < kLastUsedFilesMax && !name.empty() && fileExists(name))
        c.LastUsedFiles.push_back(name);
    }
  }
  if (const pugi::xml_node expanded = configuration.child("ObserverDlg").child("Expanded")) {
    const auto value = ParseDocumentBool(expanded.text().get());
    if (!value) Fail("Configuration/ObserverDlg/Expanded", expanded.text().get(), "is not True or False.");
    c.ObserverDlgExpanded = *value;
  }
  const pugi::xml_node toolbar = configuration.child("ToolBar");
  if (const pugi::xml_node visible = toolbar.child("Visible")) {
    const auto value = ParseDocumentBool(visible.text().get());
    if (!value) Fail("Configuration/ToolBar/Visible", visible.text().get(), "is not True or False.");
    c.ToolBarVisible = *value;
  }
  if (const pugi::xml_node align = toolbar.child("Align")) {
    const auto value = ParseDocumentInteger(align.text().get());
    if (!value) Fail("Configuration/ToolBar/Align", align.text().get(), "is not an integer.");
    // Any nonzero integer reads as 1 (docked left); for example, 2 also means left.
    c.ToolBarAlign = *value != 0 ? 1 : 0;
  }
  // Taken as they are: a geometry the toolkit cannot restore leaves its window's default.
  for (const pugi::xml_node window : configuration.child("Windows").children())
    if (window.type() == pugi::node_element) c.WindowGeometries[window.name()] = window.text().get();
  return c;
}

void AddLastUsedFile(std::vector<std::string>& files, const std::string& file) {
  // The new file goes first, and the search starting after it removes only the first older entry
  // equal ignoring case: ["B","a"] plus "A" gives ["A","B"].
  files.insert(files.begin(), file);
  const std::string key = Lower(file);
  for (auto it = files.begin() + 1; it != files.end(); ++it)
    if (Lower(*it) == key) {
      files.erase(it);
      break;
    }
  // The trim runs after the duplicate is removed, so re-adding a listed file pushes no other file
  // out.
  if (files.size() > kLastUsedFilesMax) files.resize(kLastUsedFilesMax);
}

std::string ReopenCaption(std::size_t index, const std::string& file, const std::string& documentsFolder) {
  const std::filesystem::path path(file);
  // For example, index 0 with "/d/x.qvt" and documents folder "/d/" compares "/d" with "/d" and
  // gives "&1 x.qvt".
  const bool inDocuments = FolderKey(path.parent_path().string()) == FolderKey(documentsFolder);
  return "&" + std::to_string(index + 1) + " " + (inDocuments ? path.filename().string() : file);
}

}  // namespace qv
