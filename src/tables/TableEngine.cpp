#include "tables/TableEngine.h"

#include <cmath>
#include <utility>

#include "ephemeris/CoordinateRotation.h"
#include "ephemeris/Obliquity.h"
#include "ephemeris/VectorState.h"
#include "ephemeris/PlanetMagnitude.h"
#include "time/Calendars.h"
#include "time/DeltaTModel.h"

namespace qv {

namespace {

// Allowed time range of a table: astronomical year -2999 January 1 to 3000 January 1.
constexpr double kMinRangeJD = 625673.5;
constexpr double kMaxRangeJD = 2816787.5;

// Moon distances are stored in kilometres; 1.4959787e11 m per AU.
constexpr double kMetresPerAU = 1.4959787e11;

// Padding of the column sizing, pixels.
constexpr int kColumnPadding = 4;
// Default row heights: one line, and two for a date over its Julian day.
constexpr int kOneLineRowHeight = 19;
constexpr int kTwoLineRowHeight = 33;

}  // namespace

TTableColors DefaultTableColors() {
  // The active row takes the system's tooltip background (system colour 24).
  return {0x00FFFFFF, 0x00F0F0F0, 0x00E8E8E8, 0x00800000,
          0x00808080, 0x00FF0000, 0xFF000018, 0x00F0CAA6};
}

TTableEngine::TTableEngine(TEngineHost& host, const TDeltaTModel& deltaT)
    : FHost(host), FDeltaT(deltaT), FEphemeris(deltaT), FColors(DefaultTableColors()) {
  FEphemeris.FMagnitudeModel = kProgramMagnitudeModel;
  FDate.SetDeltaTModel(&FDeltaT);
  FDate.SetDSTMarkSuffix(kDSTMark);
  ApplyTimeShiftRule();
  UpdateStatus();
}

void TTableEngine::ConnectCatalogue(const std::filesystem::path& file) {
  try {
    FQuery.Connect(file, TCatalogueQuery::omReadOnly);
    FCoverage = qv::CatalogueCoverage(FQuery.Metadata());
  } catch (const ECatalogueError& e) {
    throw ECatalogueOpenError(kDatabaseOpenError, e.what());
  }
}

void TTableEngine::RegisterGenerator(TTableType type, std::unique_ptr<TTableGenerator> generator) {
  if (!IsValidTableType(type)) throw ETableEngineError("Table type out of range.");
  FGenerators[static_cast<size_t>(type)] = std::move(generator);
}

bool TTableEngine::HasGenerator(TTableType type) const {
  return IsValidTableType(type) && FGenerators[static_cast<size_t>(type)] != nullptr;
}

// --- Settings ---

void TTableEngine::SetTableType(TTableType type) {
  if (!IsValidTableType(type)) throw ETableEngineError("Table type out of range.");
  FSettings.TableType = type;
  UpdateStatus();
}

void TTableEngine::SetBody(std::uint8_t body) {
  FSettings.Body = body;
  UpdateStatus();
}

void TTableEngine::SetEquinox(TEquinox equinox) {
  FSettings.Equinox = equinox;
  UpdateStatus();
}

void TTableEngine::SetLocation(const TObserverData& location) {
  FSettings.Location.Assign(location);
  UpdateStatus();
}

void TTableEngine::SetRCSMode(TAltitudeMode mode) {
  FSettings.RCSMode = mode;
  UpdateStatus();
}

void TTableEngine::SetRCSRange(const TRCSRange& range) {
  FSettings.RCSRange = range;
  UpdateStatus();
}

void TTableEngine::SetReferenceFrame(TReferenceFrame frame) {
  FSettings.ReferenceFrame = frame;
  UpdateStatus();
}

void TTableEngine::SetJDStart(double jd) {
  if (!(jd >= kMinRangeJD && jd <= kMaxRangeJD)) return;  // NaN fails too
  FSettings.JDStart = jd;
  UpdateStatus();
}

void TTableEngine::SetJDStop(double jd) {
  if (!(jd >= kMinRangeJD && jd <= kMaxRangeJD)) return;
  FSettings.JDStop = jd;
  UpdateStatus();
}

void TTableEngine::ApplyTimeShiftRule() {
  const TTimeShiftSetting shift =
      TimeShiftForMode(FSettings.TimeScale, FSettings.TimeShiftMode, FSettings.Location);
  FSettings.TimeShift = shift.TimeShift;
  FSettings.UseDST = shift.UseDST;
}

void TTableEngine::SetTimeScale(std::int32_t timeScale) {
  FSettings.TimeScale = timeScale;
  // TD clears the shift and the daylight-saving flag; UT takes them from the mode.
  ApplyTimeShiftRule();
  UpdateStatus();
}

void TTableEngine::SetTimeShiftMode(TTimeShiftMode mode) {
  FSettings.TimeShiftMode = mode;
  ApplyTimeShiftRule();
  UpdateStatus();
}

void TTableEngine::SetPlotableCols(std::initializer_list<int> cols) {
  FPlotableCols.reset();
  for (int c : cols)
    if (c >= 0 && c < static_cast<int>(FPlotableCols.size())) FPlotableCols.set(static_cast<size_t>(c));
}

// --- Status ---

TTableState TTableEngine::TableState() const {
  TTableState state;
  state.HasData = FHasData;
  state.SiblingPresent = FSiblingPresent;
  return state;
}

void TTableEngine::UpdateStatus() {
  FStatusPanels = StatusPanels(FSettings, FDeltaT);
  FHost.StatusChanged();
}

std::string TTableEngine::TableTitle() const {
  const std::string body = BodyName(FSettings.Body);
  const std::string& place = FSettings.Location.GetPlace();
  switch (FSettings.TableType) {
    case ttPeriapsisAndApoapsis:
      if (FSettings.Body == bcMoon) return "Moon in perigee, apogee, and nodes";
      if (FSettings.Body == bcEarth) return "Earth in perihelion and aphelion";
      return body + " in perihelion, aphelion, and nodes";
    case ttConjunctionsAndElongations:
      return "Conjunctions, greatest elongations, and stations of " + body;
    case ttConjunctionsAndOppositions: return "Conjunctions, oppositions, and stations of " + body;
    case ttSE:
    case ttLE: return TableTypeCaption(FSettings.TableType) + " - " + place;
    case ttGT: return "Transits of " + body + ", geocentric phase";
    case ttTT: return "Local circumstances of " + body + " transits - " + place;
    case ttRCS:
      return "Times of rise, culmination, and set for " + body + " - " + place + " (" +
             RiseSetConventionText(FSettings) + ")";
    case ttTwilight: return "Twilight and dark sky - " + place;
    default: return TableTypeCaption(FSettings.TableType);
  }
}

bool TTableEngine::ConfirmTableSize(TTableType type, std::uint8_t body, double spanDays) {
  if (!TableSizeNeedsQuestion(type, body, spanDays)) return true;
  return FHost.Ask(kTableSizeQuestion);
}

// --- CalculateTable ---

void TTableEngine::ClampTimeRange() {
  const TTableType type = FSettings.TableType;
  const std::uint8_t body = FSettings.Body;
  auto raiseStart = [this](Extended year) {
    const double jd = static_cast<double>(EpochToJD(year));
    if (FSettings.JDStart < jd) SetJDStart(jd);
  };
  auto lowerStop = [this](Extended year) {
    const double jd = static_cast<double>(EpochToJD(year));
    if (FSettings.JDStop > jd) SetJDStop(jd);
  };
  if (type == tt5MCSE || type == tt5MCLE || type == ttGT || type == ttTT) raiseStart(-2000);
  if ((type == ttGT || type == ttTT) && body == bcMercury) {
    raiseStart(1600);
    lowerStop(2300);
  }
  if (type == ttConjunctionsAndOppositions && (body == bcUranus || body == bcNeptune))
    raiseStart(1700);
}

void TTableEngine::ReleaseProgress() {
  if (FProgressVisible) FHost.Progress(false);
  FProgressVisible = false;
}

void TTableEngine::RecalculateRefraction() {
  const TObserverData& place = FSettings.Location;
  FRefraction.Calculate(place.GetGeoLatitude(), place.GetGeoElevation(), place.GetTemperature(),
                        place.GetHumidity(), place.GetPressure());
}

void TTableEngine::ApplyTimeShiftToDate() {
  ApplyTimeShiftRule();
  FDate.SetTimeShift(FSettings.TimeShift);
  FDate.SetUseDST(FSettings.UseDST);
  FDate.SetDSTs(FSettings.Location.GetDSTs());
}

void TTableEngine::TakeResult(TTableResult& result) {
  // Swapping moves the columns and cells without copying them and leaves this engine
  // with an empty table and a fresh grid.
  result.DataTable.Swap(FDataTable);
  std::swap(result.Grid, FGrid);
  result.HasData = FHasData;
  result.PlotableCols = FPlotableCols;
  result.AllowedBodies = FAllowedBodies;
  result.DSFind = FDSFind;
}

void TTableEngine::RestoreResult(TTableResult& result) {
  FDataTable.Clear();
  FDataTable.Swap(result.DataTable);
  std::swap(FGrid, result.Grid);
  FHasData = result.HasData;
  FPlotableCols = result.PlotableCols;
  FAllowedBodies = result.AllowedBodies;
  // The find column is one of the restored series, which never moved.
  FDSFind = result.DSFind;
}

void TTableEngine::CalculateTable() {
  RecalculateRefraction();
  ClampTimeRange();
  // The previous result leaves the engine (kept for a cancel), so nothing may act on it.
  TTableResult previous;
  TakeResult(previous);
  FDSFind = nullptr;
  FHasData = false;
  ApplyTimeShiftToDate();
  UpdateStatus();
  FGrid.SetDefaultRowHeight(21);
  FProgressCounter = 0;
  FHost.ChartCleared();
  FQuery.ClearSQL();

  TTableGenerator* generator = FGenerators[static_cast<size_t>(FSettings.TableType)].get();
  try {
    if (generator) {
      generator->WriteHeader(*this);
    } else {
      BeginHeader(1);
      HeaderCaption(0, TableTypeCaption(FSettings.TableType));
    }
    FGrid.AutoSizeColumns(kColumnPadding);
    if (!generator)
      throw ETableEngineError("No generator for the table type \"" +
                              TableTypeCaption(FSettings.TableType) + "\".");

    FCalculating = true;
    ProcessHostEvents();
    FProgressVisible = false;  // the progress window exists, hidden
    FQuery.ForgetTablesRead();
    generator->Generate(*this);
    FCatalogueGap = CoverageGap(FCoverage, FQuery.TablesRead(),
                                static_cast<int>(std::floor(JDToEpoch(FSettings.JDStart))),
                                static_cast<int>(std::floor(JDToEpoch(FSettings.JDStop))));
    // Measuring a long table takes a while too: Cancel still works meanwhile.
    FGrid.AutoSizeColumns(kColumnPadding, [this] { ProcessHostEvents(); });
    FitOneLineRows();
    FCalculating = false;
  } catch (const ECalculationCancelled&) {
    // The user asked to stop: the table shown before and the settings that made it
    // come back, so the window never shows half a table under the new settings.
    FCalculating = false;
    ReleaseProgress();
    FQuery.ClearSQL();
    RestoreResult(previous);
    if (FCalculatedSettings) FSettings = *FCalculatedSettings;
    RecalculateRefraction();
    ApplyTimeShiftToDate();
    UpdateStatus();
    FHost.ChartRebuild();
    throw;
  } catch (...) {
    // The grid and chart must not stay locked after a failed generator.
    FCalculating = false;
    ReleaseProgress();
    throw;
  }
  FCalculatedSettings = FSettings;
  ReleaseProgress();
  UpdateStatus();
  FHost.ChartRebuild();
}

void TTableEngine::FitOneLineRows() {
  const int rows = FGrid.GetRowCount();
  if (FGrid.GetDefaultRowHeight() != kTwoLineRowHeight) return;
  for (int row = FGrid.GetFixedRows(); row < rows; ++row)
    for (int col = 0; col < FGrid.GetColCount(); ++col)
      if (FGrid.GetCell(col, row).find_first_of("\r\n") != std::string::npos) return;
  FGrid.SetDefaultRowHeight(kOneLineRowHeight);
  for (int row = FGrid.GetFixedRows(); row < rows; ++row)
    if (FGrid.GetRowHeight(row) == kTwoLineRowHeight) FGrid.SetRowHeight(row, 0);
}

// --- Header framework ---

void TTableEngine::BeginHeader(int colCount) {
  TGridColors colors;
  colors.Background = FColors[0];
  colors.Font = FColors[3];
  colors.HeaderFont = FColors[3];
  colors.SelectionTextColor = FColors[3];
  colors.HeaderColor = FColors[2];
  colors.ActiveRowColor = FColors[6];
  colors.SelectionColor = FColors[7];
  FGrid.SetColors(colors);
  FGrid.Clear();
  FGrid.SetDefaultRowHeight(FSettings.TimeFmt == tfBoth ? kTwoLineRowHeight : kOneLineRowHeight);
  FGrid.SetRowCount(3);
  FGrid.SetFixedRows(2);
  FGrid.SetFixedCols(0);
  FGrid.SetColCount(colCount);
}

void TTableEngine::HeaderCaption(int col, const std::string& caption) {
  FGrid.SetCell(col, 0, caption);
  FGrid.MergeCells(col, 0, 1, 2);
}

void TTableEngine::GroupCaption(int first, int last, const std::string& caption) {
  FGrid.SetCell(first, 0, caption);
  FGrid.MergeCells(first, 0, last - first + 1, 1);
}

void TTableEngine::ColumnCaption(int col, const std::string& caption) {
  FGrid.SetCell(col, 1, caption);
}

std::string TTableEngine::AngleSuffix() const {
  return FSettings.AngleFmt == afDecimal ? " [deg]" : "";
}

std::string TTableEngine::TimeSpanSuffix() const {
  return FSettings.TimeSpanFmt == tsfDays ? " [d]" : "";
}

std::string TTableEngine::DistanceSuffix(std::uint8_t body) const {
  if (body == bcMoon) {
    if (FSettings.MoonDistFmt == mdfKM) return " [km]";
    if (FSettings.MoonDistFmt == mdfRadii) return " [ER]";
  }
  return " [AU]";
}

// --- Columns and values ---

TDataSeries& TTableEngine::DefineColumn(int id, TQuantity quantity, const std::string& description,
                                        int precision) {
  if (id < 0) throw ETableEngineError("Column ID must not be negative (" + std::to_string(id) + ").");
  auto series = std::make_unique<TDataSeries>(static_cast<std::uint32_t>(id));
  series->SetBody(FSettings.Body);
  series->SetQuantity(quantity);
  series->SetDescription(description);
  series->SetPrecision(precision);
  ApplyDisplayRules(*series, precision, FSettings.DisplayFormats());
  return static_cast<TDataSeries&>(*FDataTable.AddSeries(std::move(series)));
}

int TTableEngine::AddValue(int id, Extended value) {
  TSimpleDataSeries* series =
      id < 0 ? nullptr : FDataTable.SeriesByID(static_cast<std::uint32_t>(id));
  if (!series) throw ETableEngineError("No column with ID " + std::to_string(id) + ".");
  series->AddValue(value);
  return series->GetLastIdx();
}

// --- Field readers ---

double TTableEngine::FieldAsTime(std::string_view name) {
  FDate.SetJD(FQuery.FieldAsFloat(name));
  if (FSettings.TimeScale == kTimeScaleUT) return static_cast<double>(FDate.GetTDToUT());
  return static_cast<double>(FDate.GetJD());
}

double TTableEngine::FieldAsAngle(std::string_view name) const {
  return FQuery.FieldAsFloat(name) / 10000.0;
}

double TTableEngine::FieldAsHundredths(std::string_view name) const {
  return FQuery.FieldAsFloat(name) / 100.0;
}

double TTableEngine::FieldAsDistance(std::string_view name, TDistanceStorage storage) const {
  const double stored = FQuery.FieldAsFloat(name);
  const bool kilometres = storage == dsKilometres || (storage == dsByBody && FSettings.Body == bcMoon);
  return kilometres ? stored * 1000.0 / kMetresPerAU : stored / 10000000.0;
}

void TTableEngine::EclipticToEquatorialDegrees(double jd, double& lon, double& lat) {
  MeanObliquity(FEphemeris, jd);
  TSpherical equatorial;
  EclipticToEquatorial(FEphemeris, SphericalToRect(TSpherical{DegToRad(lon), DegToRad(lat), 1}),
                       equatorial);
  lon = static_cast<double>(RadToDeg(NormalizePositive(equatorial.Lon)));
  lat = static_cast<double>(RadToDeg(NormalizeSigned(equatorial.Lat)));
}

void TTableEngine::FieldAsPosition(std::string_view lonName, std::string_view latName, double jd,
                                   double& lon, double& lat) {
  lon = FieldAsAngle(lonName);
  lat = FieldAsAngle(latName);
  if (FSettings.ReferenceFrame == rfEquatorial) EclipticToEquatorialDegrees(jd, lon, lat);
}

void TTableEngine::FieldAsPosition(std::string_view lonName, std::string_view latName,
                                   std::string_view distName, double jd, double& lon, double& lat,
                                   double& dist, TDistanceStorage storage) {
  FieldAsPosition(lonName, latName, jd, lon, lat);
  dist = FieldAsDistance(distName, storage);
}

// --- Cell texts ---

std::string TTableEngine::CellText(int id, int row, bool asDate) {
  const TDataSeries* series = id < 0 ? nullptr : FDataTable.DataSeriesByID(static_cast<std::uint32_t>(id));
  if (!series || row < series->GetFirstIdx() || row > series->GetLastIdx()) return {};
  const TDataItem& item = series->Item(row);
  if (!item.IsAvailable()) return item.GetAsString();
  const double value = static_cast<double>(item.GetValue());
  switch (series->GetQuantity()) {
    case qtyTimeSpan: return FormatTimeSpan(value, series->GetPrecision(), FSettings.TimeSpanFmt);
    case qtyJulianDay:
      return asDate ? FormatInstant(value, series->GetPrecision())
                    : FormatJDNumber(value, series->GetPrecision());
    default: return item.GetAsString();
  }
}

std::string TTableEngine::TimeCellText(int id, int row) {
  const TDataSeries* series = id < 0 ? nullptr : FDataTable.DataSeriesByID(static_cast<std::uint32_t>(id));
  if (!series || series->GetQuantity() != qtyJulianDay) return {};
  switch (FSettings.TimeFmt) {
    case tfDate: return CellText(id, row, true);
    case tfJD: return CellText(id, row, false);
    case tfBoth: {
      const std::string date = CellText(id, row, true);
      const std::string number = CellText(id, row, false);
      if (date.empty() && number.empty()) return {};
      return date + "\r\n" + number;
    }
  }
  return {};
}

// --- Rows and progress ---

void TTableEngine::SetDataRowCount(int rows) {
  if (rows < 0) throw ETableEngineError("Row count must not be negative.");
  FProgressCounter = 0;
  FGrid.SetRowCount(2 + rows);
  FHasData = rows > 0;
}

void TTableEngine::SetDataRowColor(int row) {
  const int gridRow = row + 2;
  FGrid.SetRowColor(gridRow, FColors[gridRow % 2 == 0 ? 0 : 1]);
}

void TTableEngine::ProcessHostEvents() {
  FHost.ProcessEvents();
  // The host's code (a toolkit drawing the window) may leave the upper vector state in
  // use, which slows every call of the generators into the maths library.
  ClearUpperVectorState();
}

void TTableEngine::StepProgress(bool autoSize, bool showNow, int step) {
  if (step <= 0) step = 1;  // a zero step would divide by zero below
  if (FProgressCounter == step * 10 || (showNow && !FProgressVisible)) {
    if (!FProgressVisible) {
      FHost.Progress(true);
      ClearUpperVectorState();
    }
    FProgressVisible = true;
  }
  if (FProgressCounter == 2 && autoSize) FGrid.AutoSizeCells();
  if (FProgressCounter % step == 0) ProcessHostEvents();
  ++FProgressCounter;
}

}  // namespace qv
