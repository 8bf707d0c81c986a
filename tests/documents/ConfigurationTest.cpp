/*
 * Checks that the program configuration survives being written into an XML document and read back.
 * ConfigurationText writes it, pugixml parses it, and ReadConfiguration reads it using existence
 * checks supplied by TFakeFiles. ReadConfiguration also receives a current configuration whose
 * values stand wherever the document gives none or its folders are dropped. Further tests cover a
 * badly formed colour, the list of last used files kept by AddLastUsedFile, and the reopen
 * captions made by ReopenCaption.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <set>
#include <string>
#include <vector>

#include "documents/Configuration.h"
#include "documents/DocumentFiles.h"

namespace qv {
namespace {

// A file system of a few names for the reader's existence checks.
struct TFakeFiles {
  std::set<std::string> Folders, Files;
  // The lambdas capture this, so the TFakeFiles must outlive the checks it returns. In ReadBack it
  // is a reference parameter that lives through the whole call.
  auto FolderExists() const {
    return [this](const std::string& name) { return Folders.count(name) > 0; };
  }
  auto FileExists() const {
    return [this](const std::string& name) { return Files.count(name) > 0; };
  }
};

TProgramConfiguration ReadBack(const TProgramConfiguration& written, const TFakeFiles& fs,
                               const TProgramConfiguration& current = {}) {
  pugi::xml_document xml;
  // Each system colour asked for while writing is given as 0x00E1FFFF.
  xml.load_string(ConfigurationText(TTableDocument(), written, [](TColor) { return 0x00E1FFFF; }).c_str());
  return ReadConfiguration(xml.document_element(), current, fs.FolderExists(), fs.FileExists());
}

TEST(ConfigurationTest, RoundTripsWithSystemColoursAsRGB) {
  TProgramConfiguration c;
  c.DocumentsFolder = "/home/u/Docs";
  c.ExportFolder = "/home/u/Out";
  c.CatalogueFile = "/data/qvt.db";
  c.LastUsedFiles = {"/home/u/Docs/a.qtx", "/tmp/b.qtx"};
  c.ObserverDlgExpanded = true;
  c.ToolBarVisible = false;
  c.ToolBarAlign = 1;
  c.WindowGeometries = {{"EclipseMap", "AdnQywADAAAAAAB"}};
  const TFakeFiles fs{{"/home/u/Docs", "/home/u/Out"}, {"/home/u/Docs/a.qtx", "/tmp/b.qtx"}};
  const TProgramConfiguration read = ReadBack(c, fs);
  EXPECT_EQ(read.DocumentsFolder, c.DocumentsFolder);
  EXPECT_EQ(read.ExportFolder, c.ExportFolder);
  EXPECT_EQ(read.CatalogueFile, c.CatalogueFile);  // kept even where no such file is
  EXPECT_EQ(read.LastUsedFiles, c.LastUsedFiles);
  EXPECT_TRUE(read.ObserverDlgExpanded);
  EXPECT_FALSE(read.ToolBarVisible);
  EXPECT_EQ(read.ToolBarAlign, 1);
  EXPECT_EQ(read.WindowGeometries, c.WindowGeometries);
  EXPECT_EQ(read.Colors[0], 0x00FFFFFFu);
  EXPECT_EQ(read.Colors[6], 0x00E1FFFFu);  // the tooltip background, as the system gave it
}

TEST(ConfigurationTest, MissingFoldersAndFilesAreDropped) {
  TProgramConfiguration c;
  c.DocumentsFolder = "/gone/Docs";
  c.ExportFolder = "/gone/Export";
  c.LastUsedFiles = {"/a.qtx", "/deleted.qtx", "/b.qtx"};
  TProgramConfiguration current;
  current.ExportFolder = "/home/u/Quorvane/Export";
  // The fake file system has no folders, so both folders are dropped and ExportFolder falls back
  // to the current one. The deleted file is removed and the others keep their order.
  const TProgramConfiguration read = ReadBack(c, TFakeFiles{{}, {"/a.qtx", "/b.qtx"}}, current);
  EXPECT_EQ(read.ExportFolder, "/home/u/Quorvane/Export");
  EXPECT_EQ(read.LastUsedFiles, (std::vector<std::string>{"/a.qtx", "/b.qtx"}));
}

TEST(ConfigurationTest, WithoutConfigurationTheDefaultsStayAndTheDocumentIsRead) {
  pugi::xml_document xml;
  TTableDocument d;
  d.Settings.TableType = ttLunarPhases;
  xml.load_string(TableDocumentText(d).c_str());
  TProgramConfiguration current;
  current.DocumentsFolder = "/docs";
  const TFakeFiles fs;
  // The document holds only table settings: the current folder and the default colours and toolbar
  // remain, and the same XML still reads as a table document.
  const TProgramConfiguration read = ReadConfiguration(xml.document_element(), current, fs.FolderExists(), fs.FileExists());
  EXPECT_EQ(read.DocumentsFolder, "/docs");
  EXPECT_EQ(read.Colors, TProgramConfiguration().Colors);
  EXPECT_TRUE(read.ToolBarVisible);
  EXPECT_EQ(ReadTableDocument(xml.document_element()).Settings.TableType, ttLunarPhases);
}

TEST(ConfigurationTest, BadColourIsRefusedNamingIt) {
  pugi::xml_document xml;
  xml.load_string("<QVTDocument><Configuration><Colors><C3>blue</C3></Colors></Configuration></QVTDocument>");
  const TFakeFiles fs;
  try {
    ReadConfiguration(xml.document_element(), {}, fs.FolderExists(), fs.FileExists());
    // ADD_FAILURE is reached only if no exception was thrown.
    ADD_FAILURE();
  } catch (const EDocumentValueError& e) {
    // The message names the element's path, the text typed and the expected form.
    EXPECT_EQ(std::string(e.what()), "Configuration/Colors/C3: 'blue' is not a colour ($00BBGGRR).");
  }
}

TEST(ConfigurationTest, LastUsedFilesKeepSixMostRecentFirst) {
  std::vector<std::string> files;
  for (int i = 1; i <= 6; ++i) AddLastUsedFile(files, "/d/" + std::to_string(i) + ".qtx");
  AddLastUsedFile(files, "/d/7.qtx");
  // New files go to the front and the list keeps six, so adding the seventh drops "/d/1.qtx".
  EXPECT_EQ(files, (std::vector<std::string>{"/d/7.qtx", "/d/6.qtx", "/d/5.qtx", "/d/4.qtx", "/d/3.qtx", "/d/2.qtx"}));
  AddLastUsedFile(files, "/D/4.QTX");
  // "/D/4.QTX" matches "/d/4.qtx" regardless of case. The old entry is removed and the new
  // spelling goes to the front, so the list stays at six.
  EXPECT_EQ(files, (std::vector<std::string>{"/D/4.QTX", "/d/7.qtx", "/d/6.qtx", "/d/5.qtx", "/d/3.qtx", "/d/2.qtx"}));
}

TEST(ConfigurationTest, ReopenCaptionsShowTheFolderOutsideTheDocumentsFolder) {
  // The caption is "&" followed by the index plus one. A file inside the documents folder shows
  // only its name, which holds with or without a trailing slash and, as the next case shows,
  // regardless of case.
  EXPECT_EQ(ReopenCaption(0, "/home/u/Quorvane/Documents/moon.qtx", "/home/u/Quorvane/Documents/"), "&1 moon.qtx");
  EXPECT_EQ(ReopenCaption(5, "/HOME/u/quorvane/documents/moon.qtx", "/home/u/Quorvane/Documents"), "&6 moon.qtx");
  EXPECT_EQ(ReopenCaption(1, "/tmp/moon.qtx", "/home/u/Quorvane/Documents"), "&2 /tmp/moon.qtx");
}

}  // namespace
}  // namespace qv
