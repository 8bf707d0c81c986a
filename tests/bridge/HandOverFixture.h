/*
 * Gives each hand-over test an engine of its own over one shared catalogue. SetUp builds the
 * engine on the fixture's host and Delta T model and connects the catalogue, Calculate fills a
 * table, and Build turns that table under a cursor into FDocument. Root, Value and TrueIndices
 * read FDocument, so they see only the latest Build, and Calculate must run before Build.
 */
#pragma once
// A table engine over a catalogue of the years 1999..2004 built with the program's own
// builder (once per test program), for the hand-over tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "bridge/HandOverBuilders.h"
#include "catalogue/CatalogueBuilder.h"
#include "tables/StandardGenerators.h"
#include "tables/TableEngine.h"
#include "time/Calendars.h"
#include "time/DeltaTModel.h"

namespace qv::test {

inline std::filesystem::path HandOverCatalogue() {
  // The static is initialised once per process; a database file already in the temp folder is
  // reused as it stands, so the catalogue is built only when that file is absent.
  static const std::filesystem::path file = [] {
    const auto folder = std::filesystem::temp_directory_path() / "qv_bridge_tests";
    std::filesystem::create_directories(folder);
    const auto path = folder / "qvt.db";
    if (!std::filesystem::exists(path)) {
      TCatalogueBuildOptions options;
      options.FYearFrom = 1999;
      options.FYearTo = 2004;
      options.FOutput = path;
      BuildCatalogue(options);
    }
    return path;
  }();
  return file;
}

inline std::filesystem::path Templates() { return std::filesystem::path(QV_DATA_DIR) / "Templates"; }

class HandOverFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine is given FHost and FDeltaT, which are declared before FEngine and so are
    // destroyed after it.
    FEngine = std::make_unique<TTableEngine>(FHost, FDeltaT);
    RegisterStandardGenerators(*FEngine);
    FEngine->ConnectCatalogue(HandOverCatalogue());
  }

  void Calculate(TTableType type, std::uint8_t body, double from, double to, int timeScale = kTimeScaleTD) {
    FEngine->SetTableType(type);
    FEngine->SetBody(body);
    FEngine->SetJDStart(static_cast<double>(EpochToJD(from)));
    FEngine->SetJDStop(static_cast<double>(EpochToJD(to)));
    FEngine->SetRCSRange({2003, 5, 1, 31, 2003, 5});
    FEngine->SetTimeScale(timeScale);
    FEngine->CalculateTable();
  }

  // Builds the document with the cursor at (col, grid row) and a dialog that keeps its
  // preselection, optionally in list mode or with another event.
  bool Build(int col, int row = 2, bool list = false, int event = -1) {
    THandOverCursor cursor{row, col, {}};
    // FDialogEvent stays -1 when the dialog callback never runs; FMessages holds only this build's
    // messages.
    FDialogEvent = -1;
    FMessages.clear();
    return BuildSiblingDocument(FDocument, *FEngine, cursor,
                                [&](TRunInVXDlgModel& dialog) {
                                  if (event >= 0) dialog.SetSelSeriesIdx(event);
                                  // The event (when given) is set first, a missing start becomes
                                  // the first one, and the mode comes last; the values recorded
                                  // below are read back after these changes, so they are what the
                                  // builder uses.
                                  if (dialog.GetStartIndex() < 0) dialog.SetStartIndex(0);
                                  dialog.SetEventMode(list ? 1 : 0);
                                  FDialogEvent = dialog.GetSelSeriesIdx();
                                  FDialogStart = dialog.StartTimeText();
                                  FDialogCaptions = dialog.EventCaptions();
                                  // Returning true accepts the dialog.
                                  return true;
                                },
                                Templates(), FMessages);
  }

  pugi::xml_node Root() const { return FDocument.document_element(); }
  // A path that matches no element yields an empty string, since pugixml's null node has empty
  // text.
  std::string Value(const char* path) const { return Root().first_element_by_path(path).text().get(); }
  // The idx of the True elements of a Bodies or Quantities list.
  std::vector<int> TrueIndices(const char* path) const {
    std::vector<int> result;
    // Only text exactly equal to True counts; an element without idx gives 0.
    for (pugi::xml_node n : Root().first_element_by_path(path).children())
      if (std::string(n.text().get()) == "True") result.push_back(n.attribute("idx").as_int());
    return result;
  }

  TBatchEngineHost FHost{true};
  TDeltaTModel FDeltaT;
  std::unique_ptr<TTableEngine> FEngine;
  pugi::xml_document FDocument;
  std::vector<std::string> FMessages;
  int FDialogEvent = -1;
  std::string FDialogStart;
  std::vector<std::string> FDialogCaptions;
};

}  // namespace qv::test
