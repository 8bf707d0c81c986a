/*
 * Moves table documents between the table engine and the Delta T model. DocumentFromEngine builds
 * a document from the engine's getters. DocumentDeltaTModel turns the document's Delta T choice
 * into a new model and leaves the current one untouched. ApplyDocumentToEngine pushes the
 * document's values through the engine's setters in a fixed order.
 */
#include "documents/EngineDocument.h"

#include <exception>

namespace qv {

TTableDocument DocumentFromEngine(const TTableEngine& engine, const TDeltaTModel& deltaT) {
  TTableDocument d;
  d.Settings = engine.GetSettings();
  // The location is assigned again and its change callback cleared, so the document's copy calls
  // no handler when it is changed later.
  d.Settings.Location.Assign(engine.GetSettings().Location);
  d.Settings.Location.SetOnChanged(nullptr);
  // Only the table file's name is stored; DocumentDeltaTModel looks it up in the Delta T folder
  // again.
  d.DeltaTFile = std::filesystem::path(deltaT.GetTable().FileName).filename().string();
  d.UseInternalDeltaTTable = deltaT.GetUseInternalDeltaTTable();
  d.Chart = engine.GetChartSettings();
  d.PlotInfo = engine.GetPlotInfo();
  d.Regression = engine.GetRegressionInfo();
  return d;
}

TDeltaTModel DocumentDeltaTModel(const TDeltaTModel& current, const std::filesystem::path& deltaTFolder,
                                 const TTableDocument& document) {
  TDeltaTModel model = current;
  // Only a plain file name of the Delta T folder: a document must not make the
  // program read files elsewhere.
  const std::filesystem::path name(document.DeltaTFile);
  // For example, "a.dat" is plain, while "sub/a.dat", ".", ".." and an empty name all fall back to
  // kDefaultDeltaTFile.
  const bool plain = !name.empty() && !name.has_parent_path() && name != "." && name != "..";
  std::error_code ec;
  std::filesystem::path file = deltaTFolder / (plain ? name : std::filesystem::path(kDefaultDeltaTFile));
  // An error during the file check leaves ec set and counts as not a file; a missing named table
  // falls back to the default one.
  if (!std::filesystem::is_regular_file(file, ec)) file = deltaTFolder / kDefaultDeltaTFile;
  // When neither file exists, the model keeps the table it already had.
  if (std::filesystem::is_regular_file(file, ec)) {
    try {
      model.LoadDeltaTTable(file.string());
    } catch (const std::exception& e) {
      // Load failures are rethrown as EDocumentError naming only the file, not its folder.
      throw EDocumentError(std::string("Delta T table \"") + file.filename().string() + "\": " + e.what());
    }
  }
  model.SetUseInternalDeltaTTable(document.UseInternalDeltaTTable);
  return model;
}

void ApplyDocumentToEngine(TTableEngine& engine, const TTableDocument& d) {
  const TTableSettings& s = d.Settings;
  // Settings a document does not store, such as TimeShift, UseDST and Refraction, get no setter
  // here and keep the engine's values.
  engine.SetTableType(s.TableType);
  engine.SetBody(s.Body);
  engine.SetJDStart(s.JDStart);
  engine.SetJDStop(s.JDStop);
  engine.SetRCSRange(s.RCSRange);
  engine.SetLocation(s.Location);
  engine.SetTimeScale(s.TimeScale);
  engine.SetTimeShiftMode(s.TimeShiftMode);
  engine.SetRCSMode(s.RCSMode);
  engine.SetRCSCA(s.RCSCA);
  engine.SetEclipseFilter(s.EclipseFilter);
  engine.SetEquinox(s.Equinox);
  engine.SetReferenceFrame(s.ReferenceFrame);
  engine.SetAzimuthMode(s.AzimuthMode);
  engine.SetTimeFmt(s.TimeFmt);
  engine.SetAngleFmt(s.AngleFmt);
  engine.SetTimeSpanFmt(s.TimeSpanFmt);
  engine.SetRAFmt(s.RAFmt);
  engine.SetMoonDistFmt(s.MoonDistFmt);
  engine.SetChartSettings(d.Chart);
  engine.SetPlotInfo(d.PlotInfo);
  engine.SetRegressionInfo(d.Regression);
}

}  // namespace qv
