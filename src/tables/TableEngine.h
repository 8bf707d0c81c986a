#pragma once
// The table engine: turns the table settings into a finished table, a data table of
// typed columns and a grid of text cells with two header rows. It validates and
// normalises the settings, clears the previous result, writes the header layout,
// calls the generator of the table type, sizes the columns and refreshes the status.
// Generators plug in through RegisterGenerator and use the column, field-reader,
// cell-text and progress operations below.
//
// Single-threaded; a long calculation stays responsive only through StepProgress.
#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "eclipses/BesselSE.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/Refraction.h"
#include "tables/CatalogueCoverage.h"
#include "tables/CatalogueQuery.h"
#include "tables/CellGrid.h"
#include "tables/ChartSettings.h"
#include "tables/DataTables.h"
#include "tables/EngineHost.h"
#include "tables/StatusLine.h"
#include "tables/TableGenerator.h"
#include "tables/TableSettings.h"
#include "time/DatesAndTimes.h"

namespace qv {

class TDeltaTModel;

// An error of the table engine itself (a table type without generator, a column
// that does not exist).
class ETableEngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Message shown when the catalogue cannot be opened at start; the program then ends.
inline constexpr const char* kDatabaseOpenError = "Error opening database. The program will close.";

// Column IDs the chart may use as axes.
using TColumnSet = std::bitset<256>;

// The eight grid colours: [0] cell background, [1] alternate cell background,
// [2] header cell background, [3] font, [4] font (lowlight), [5] font (highlighted),
// [6] active row, [7] active cell.
using TTableColors = std::array<TColor, 8>;
TTableColors DefaultTableColors();

// How a catalogue column stores a distance (FieldAsDistance).
enum TDistanceStorage {
  dsByBody,      // kilometres for the Moon, 10^-7 AU for every other body
  dsKilometres,  // kilometres
  dsAU1E7        // 10^-7 AU
};

class TTableEngine {
 public:
  // `deltaT` is the Delta T model through which the working date, the engine context
  // and the eclipse and transit elements convert TD and UT; it must outlive the engine.
  TTableEngine(TEngineHost& host, const TDeltaTModel& deltaT);
  TTableEngine(const TTableEngine&) = delete;
  TTableEngine& operator=(const TTableEngine&) = delete;

  // Opens the catalogue file read-only; throws ECatalogueError with kDatabaseOpenError.
  void ConnectCatalogue(const std::filesystem::path& file);
  // What the connected catalogue was built for (its metadata).
  const TCatalogueCoverage& CatalogueCoverage() const { return FCoverage; }
  // What the last table asked for beyond the catalogue's years and tables: "" when the
  // catalogue covers it (CoverageGap).
  const std::string& CatalogueGap() const { return FCatalogueGap; }

  // Generators.
  void RegisterGenerator(TTableType type, std::unique_ptr<TTableGenerator> generator);
  bool HasGenerator(TTableType type) const;

  // Settings. Setters marked "refresh" call UpdateStatus.
  const TTableSettings& GetSettings() const { return FSettings; }
  TTableType GetTableType() const { return FSettings.TableType; }
  void SetTableType(TTableType type);                  // refresh
  std::uint8_t GetBody() const { return FSettings.Body; }
  void SetBody(std::uint8_t body);                     // refresh
  void SetEquinox(TEquinox equinox);                   // refresh
  void SetLocation(const TObserverData& location);     // copies the observer; refresh
  void SetRCSMode(TAltitudeMode mode);                 // refresh
  void SetRCSRange(const TRCSRange& range);            // refresh
  void SetReferenceFrame(TReferenceFrame frame);       // refresh
  // Accept 625673.5 <= jd <= 2816787.5 only; any other value is ignored silently.
  void SetJDStart(double jd);                          // refresh when accepted
  void SetJDStop(double jd);                           // refresh when accepted
  // Recomputes TimeShift and UseDST by the time-shift rule (TD: 0 and false).
  void SetTimeScale(std::int32_t timeScale);           // refresh
  void SetTimeShiftMode(TTimeShiftMode mode);          // refresh
  void SetTimeFmt(TTimeFmt fmt) { FSettings.TimeFmt = fmt; }
  void SetAngleFmt(TAngleFmt fmt) { FSettings.AngleFmt = fmt; }
  void SetRAFmt(TRAFmt fmt) { FSettings.RAFmt = fmt; }
  void SetTimeSpanFmt(TTimeSpanFmt fmt) { FSettings.TimeSpanFmt = fmt; }
  void SetMoonDistFmt(TSatelliteDistFmt fmt) { FSettings.MoonDistFmt = fmt; }
  void SetAzimuthMode(TAzimuthMode mode) { FSettings.AzimuthMode = mode; }
  void SetRefraction(bool on) { FSettings.Refraction = on; }
  void SetEclipseFilter(const TEclipseFilterInfo& filter) { FSettings.EclipseFilter = filter; }
  void SetRCSCA(const std::array<double, 11>& altitudes) { FSettings.RCSCA = altitudes; }

  // Regenerates the table from the settings. Errors propagate after the progress
  // window is freed and Calculating is cleared; the rows written so far remain.
  // ECalculationCancelled (the user's Cancel, raised by the host) instead puts back the
  // previous table and the settings of the last successful calculation, then propagates.
  void CalculateTable();

  // Asks the size question when a table of that type, body and span (days) may hold
  // more than 5000 rows; false when the user answers No.
  bool ConfirmTableSize(TTableType type, std::uint8_t body, double spanDays);

  // Title of the current table (panel caption and printed title).
  std::string TableTitle() const;

  // Refreshes the status texts and tells the host.
  void UpdateStatus();
  const TStatusPanels& GetStatusPanels() const { return FStatusPanels; }
  TTableState TableState() const;

  // Results and state.
  TDataTable& DataTable() { return FDataTable; }
  const TDataTable& DataTable() const { return FDataTable; }
  TCellGrid& Grid() { return FGrid; }
  const TCellGrid& Grid() const { return FGrid; }
  TDate& D() { return FDate; }
  TCatalogueQuery& Query() { return FQuery; }
  TRefractionTable& RefractionTable() { return FRefraction; }
  TEphemerisContext& Ephemeris() { return FEphemeris; }
  TBesselianElements& BesselianElements() { return FBessel; }
  const TDeltaTModel& DeltaTModel() const { return FDeltaT; }

  const TBodySet& GetAllowedBodies() const { return FAllowedBodies; }
  void SetAllowedBodies(const TBodySet& bodies) { FAllowedBodies = bodies; }
  const TColumnSet& GetPlotableCols() const { return FPlotableCols; }
  void SetPlotableCols(const TColumnSet& cols) { FPlotableCols = cols; }
  void SetPlotableCols(std::initializer_list<int> cols);
  bool GetHasData() const { return FHasData; }
  // Whether a table has been calculated since the engine was made.
  bool GetHasCalculated() const { return FCalculatedSettings.has_value(); }
  void SetHasData(bool hasData) { FHasData = hasData; }
  bool GetCalculating() const { return FCalculating; }
  void SetCalculating(bool calculating) { FCalculating = calculating; }
  int GetProgressCounter() const { return FProgressCounter; }
  void SetProgressCounter(int counter) { FProgressCounter = counter; }
  TDataSeries* GetDSFind() const { return FDSFind; }
  void SetDSFind(TDataSeries* series) { FDSFind = series; }
  const TTableColors& GetColors() const { return FColors; }
  void SetColors(const TTableColors& colors) { FColors = colors; }
  // The chart's plot selection, regression and look (kept with the table settings).
  const TPlotInfo& GetPlotInfo() const { return FPlotInfo; }
  void SetPlotInfo(const TPlotInfo& info) { FPlotInfo = info; }
  const TRegressionInfo& GetRegressionInfo() const { return FRegressionInfo; }
  void SetRegressionInfo(const TRegressionInfo& info) { FRegressionInfo = info; }
  const TChartSettings& GetChartSettings() const { return FChartSettings; }
  void SetChartSettings(const TChartSettings& settings) { FChartSettings = settings; }
  bool GetSiblingPresent() const { return FSiblingPresent; }
  void SetSiblingPresent(bool present) { FSiblingPresent = present; }

  // --- Header framework (called by a generator's WriteHeader) ---
  // Grid colours, cleared grid, default row height (33 with tfBoth, else 19; 19 again
  // after the calculation when no data cell has two lines),
  // RowCount 3, FixedRows 2, FixedCols 0, ColCount.
  void BeginHeader(int colCount);
  // A caption over both header rows of one column.
  void HeaderCaption(int col, const std::string& caption);
  // A group caption in row 0 over columns first..last.
  void GroupCaption(int first, int last, const std::string& caption);
  // A column caption in row 1.
  void ColumnCaption(int col, const std::string& caption);
  // Unit suffixes of captions: " [deg]" with decimal angles, " [d]" with time spans
  // in days, " [AU]" / " [km]" / " [ER]" for distances (the Moon by MoonDistFmt).
  std::string AngleSuffix() const;
  std::string TimeSpanSuffix() const;
  std::string DistanceSuffix(std::uint8_t body) const;

  // --- Columns and values ---
  // Creates a typed column with the current body, applies the display rules and
  // appends it to the data table; returns it.
  TDataSeries& DefineColumn(int id, TQuantity quantity, const std::string& description,
                            int precision);
  // Appends a value to column `id`; returns its index. ETableEngineError for an
  // unknown column.
  int AddValue(int id, Extended value);

  // --- Field readers over the current record of the catalogue query ---
  // A TD Julian day; converted to UT (through D) when the time scale is UT.
  double FieldAsTime(std::string_view name);
  // Stored integer / 10000: degrees.
  double FieldAsAngle(std::string_view name) const;
  // Stored number / 100.
  double FieldAsHundredths(std::string_view name) const;
  // AU from the stored distance (see TDistanceStorage).
  double FieldAsDistance(std::string_view name, TDistanceStorage storage = dsByBody) const;
  // Ecliptic longitude and latitude (degrees), as right ascension and declination
  // with the obliquity of `jd` when ReferenceFrame is rfEquatorial.
  void FieldAsPosition(std::string_view lonName, std::string_view latName, double jd,
                       double& lon, double& lat);
  void FieldAsPosition(std::string_view lonName, std::string_view latName,
                       std::string_view distName, double jd, double& lon, double& lat,
                       double& dist, TDistanceStorage storage = dsByBody);
  // The ecliptic-to-equatorial rotation of FieldAsPosition (degrees in and out).
  void EclipticToEquatorialDegrees(double jd, double& lon, double& lat);

  // --- Cell texts ---
  // Text of value `row` of column `id`: empty without column or value; "n.a." for a
  // missing value; time spans and instants by the value formats; else the column's
  // own format.
  std::string CellText(int id, int row, bool asDate);
  // Text of an instant column by TimeFmt: date, number, or both on two lines.
  std::string TimeCellText(int id, int row);
  // FormatInstant through D.
  std::string FormatInstant(double jd, int P) { return qv::FormatInstant(FDate, jd, P); }

  // --- Rows and progress ---
  // ProgressCounter 0, RowCount 2 + rows, HasData rows > 0.
  void SetDataRowCount(int rows);
  // Background of data row `row` (grid row row + 2): colour [0] for even grid rows,
  // [1] for odd ones.
  void SetDataRowColor(int row);
  // Advances the progress display: shows the window at Step x 10 steps (or at once
  // with showNow), sizes the cells once after the second step when autoSize, lets
  // events run every `step` steps.
  void StepProgress(bool autoSize, bool showNow, int step);

 private:
  // Lets the host run pending events, then clears the upper vector state its code may
  // have left (ephemeris/VectorState.h) before the generator computes on.
  void ProcessHostEvents();
  // The result of a calculation, kept while the next one runs so that a cancelled
  // calculation can put it back.
  struct TTableResult {
    TDataTable DataTable;
    TCellGrid Grid;
    bool HasData = false;
    TColumnSet PlotableCols;
    TBodySet AllowedBodies;
    TDataSeries* DSFind = nullptr;
  };

  void ApplyTimeShiftRule();
  void RecalculateRefraction();
  void ApplyTimeShiftToDate();
  void ClampTimeRange();
  void ReleaseProgress();
  // A table whose data cells all have one line (the local eclipse and transit tables,
  // whose instants are times of day) gets one-line rows even when dates are shown with
  // their Julian days.
  void FitOneLineRows();
  void TakeResult(TTableResult& result);
  void RestoreResult(TTableResult& result);

  TEngineHost& FHost;
  const TDeltaTModel& FDeltaT;
  TTableSettings FSettings;
  // The settings of the last successful calculation (none before the first one).
  std::optional<TTableSettings> FCalculatedSettings;
  TDataTable FDataTable;
  TCellGrid FGrid;
  TDate FDate;
  TCatalogueQuery FQuery;
  TCatalogueCoverage FCoverage;
  std::string FCatalogueGap;
  TRefractionTable FRefraction;
  TEphemerisContext FEphemeris;
  TBesselianElements FBessel;
  std::array<std::unique_ptr<TTableGenerator>, kTableTypeCount> FGenerators;
  TBodySet FAllowedBodies;
  TColumnSet FPlotableCols;
  bool FHasData = false;
  bool FCalculating = false;
  int FProgressCounter = 0;
  bool FProgressVisible = false;
  TDataSeries* FDSFind = nullptr;
  TTableColors FColors;
  bool FSiblingPresent = false;
  TPlotInfo FPlotInfo;
  TRegressionInfo FRegressionInfo;
  TChartSettings FChartSettings;
  TStatusPanels FStatusPanels;
};

}  // namespace qv
