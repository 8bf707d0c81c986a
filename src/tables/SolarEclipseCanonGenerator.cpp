#include "tables/SolarEclipseCanonGenerator.h"

#include <cmath>
#include <string>

#include "tables/CatalogueQueries.h"
#include "tables/EclipseCanonCodes.h"
#include "tables/EclipseCanonColumns.h"
#include "tables/EclipseCanonPlace.h"
#include "tables/GeneratorCells.h"
#include "tables/LocalEclipseGeneratorSupport.h"
#include "tables/TableEngine.h"
#include "time/DurationText.h"
#include "time/NumberText.h"

namespace qv {

namespace {

// Data column IDs.
enum {
  kCatNo, kInstant, kDeltaT, kLunation, kSaros, kType, kMagnitude, kGamma,
  kLatitude, kLongitude, kSunAlt, kSunAz, kPathWidth, kCentralDuration
};
static_assert(kCatNo == kCanonCatNo && kSaros == kCanonSaros, "leading canon columns");

// Grid columns that are not data IDs.
constexpr int kGridColumns = 13;
constexpr int kLocationCol = 8;
constexpr int kSunCol = 9;
constexpr int kPathWidthCol = 10;
constexpr int kDurationCol = 11;
constexpr int kRemarkCol = 12;

// Stand-ins of the path-width and central-duration texts: "-" (no central path) and
// an empty text (not given).
constexpr double kDash = -1;
constexpr double kEmpty = -2;

const std::string kPrefix = "Five Millennium Canon of Solar Eclipses / ";

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// "PathWidth": whole kilometres, "-" or empty. A text that is no width shows nothing.
double PathWidthValue(const std::string& stored) {
  const std::string text = TrimText(stored);
  if (text == "-") return kDash;
  if (!AllDigits(text)) return kEmpty;
  return std::stod(text);
}

// "CentralDur" as "04m12s" (minutes in characters 1-2, seconds in 4-5), "-" or empty:
// days. A text that is no duration shows nothing.
double CentralDurationValue(const std::string& stored) {
  const std::string text = TrimText(stored);
  if (text == "-") return kDash;
  if (text.size() < 5) return kEmpty;
  const std::string minutes = text.substr(0, 2);
  const std::string seconds = text.substr(3, 2);
  if (!AllDigits(minutes) || !AllDigits(seconds)) return kEmpty;
  return (std::stoi(minutes) * 60 + std::stoi(seconds)) / 86400.0;
}

std::string PathWidthText(double km) {
  if (km >= 0) return FormatFloat(km, 0) + " km";
  return km == kDash ? " -" : "";
}

// Minutes and seconds of the central duration: characters 4 to 8 of "hh:mm:ss".
std::string CentralDurationText(double days) {
  if (days >= 0) return TimeSpanText(days).substr(3, 5);
  return days == kDash ? " -" : "";
}

std::string DegreeText(double v) { return std::to_string(std::lround(v)) + "\xC2\xB0"; }

}  // namespace

void TSolarEclipseCanonGenerator::WriteHeader(TTableEngine& engine) {
  engine.BeginHeader(kGridColumns);
  const char* const captions[] = {"No.",    "Instant of greatest eclipse", "delta T", "Lunation",
                                  "Saros",  "Eclipse type", "Magnitude", "Gamma"};
  for (int col = 0; col < 8; ++col)
    engine.HeaderCaption(col, col == kDeltaT ? captions[col] + engine.TimeSpanSuffix()
                                             : std::string(captions[col]));
  engine.GroupCaption(kLocationCol, kDurationCol, "Greatest eclipse");
  engine.ColumnCaption(kLocationCol, "Location");
  engine.ColumnCaption(kSunCol, "Sun (az,alt)");
  engine.ColumnCaption(kPathWidthCol, "Path width");
  engine.ColumnCaption(kDurationCol, "Cen. dur");
  engine.HeaderCaption(kRemarkCol, "Remark");
}

void TSolarEclipseCanonGenerator::Generate(TTableEngine& engine) {
  SelectGeneratorBody(engine, tt5MCSE);
  engine.SetEquinox(eqOfDate);
  engine.SetPlotableCols({kMagnitude, kGamma});

  DefineCanonLeadColumns(engine, kPrefix, "Instant of solar eclipse (geocentric phase)", 3);
  engine.DefineColumn(kType, qtyNone, kPrefix + "Eclipse type", 0);
  engine.DefineColumn(kMagnitude, qtyNone, kPrefix + "Magnitude", 4);
  engine.DefineColumn(kGamma, qtyNone, kPrefix + "Gamma", 4);
  engine.DefineColumn(kLatitude, qtyNone, kPrefix + "Latitude (greatest eclipse)", 1);
  engine.DefineColumn(kLongitude, qtyNone, kPrefix + "Longitude (greatest eclipse)", 1);
  engine.DefineColumn(kSunAlt, qtyNone, kPrefix + "Sun's altitude at greatest eclipse", 0);
  engine.DefineColumn(kSunAz, qtyNone, kPrefix + "Sun's azimuth at greatest eclipse", 0);
  engine.DefineColumn(kPathWidth, qtyNone,
                      kPrefix + "Width of the path of totality or annularity at greatest eclipse", 0);
  engine.DefineColumn(kCentralDuration, qtyTimeSpan,
                      kPrefix + "Central line duration of total or annular phase at greatest eclipse", 2);

  const TTableSettings& settings = engine.GetSettings();
  TCatalogueQuery& query = engine.Query();
  BuildCanonQuery(query, true, settings.EclipseFilter, settings.JDStart, settings.JDStop);
  query.Open();
  int rows = 0;
  for (; !query.Eof(); query.Next()) {
    const Extended deltaT = AddCanonLeadValues(engine);
    engine.AddValue(kType, SolarEclipseTypeIndex(query.FieldAsString("EclType")));
    engine.AddValue(kMagnitude, query.FieldAsFloat("Mag") / 10000.0);
    engine.AddValue(kGamma, query.FieldAsFloat("Gamma") / 10000.0);
    engine.AddValue(kLatitude, query.FieldAsFloat("Latitude") / 10.0);
    engine.AddValue(kLongitude, CanonLongitude(query.FieldAsFloat("Longitude") / 10.0,
                                               query.FieldAsFloat("deltaT"), deltaT));
    engine.AddValue(kSunAlt, query.FieldAsFloat("SunAlt"));
    engine.AddValue(kSunAz, query.FieldAsFloat("SunAz"));
    engine.AddValue(kPathWidth, PathWidthValue(query.FieldAsString("PathWidth")));
    engine.AddValue(kCentralDuration, CentralDurationValue(query.FieldAsString("CentralDur")));
    ++rows;
    engine.StepProgress(false, false, 200);
  }

  engine.SetDataRowCount(rows);
  TCellGrid& grid = engine.Grid();
  const auto value = [&engine](int id, int row) { return ColumnValue(engine, id, row); };
  for (int row = 0; row < rows; ++row) {
    const int gridRow = row + 2;
    engine.SetDataRowColor(row);
    RightAlignCells(engine, row, {0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12});
    for (int col : {kCatNo, kDeltaT, kLunation, kSaros, kMagnitude, kGamma})
      grid.SetCell(col, gridRow, engine.CellText(col, row, false));
    grid.SetCell(kInstant, gridRow, engine.TimeCellText(kInstant, row));
    const int type = static_cast<int>(value(kType, row));
    grid.SetCell(kType, gridRow, SolarEclipseTypeText(type));
    grid.SetCell(kLocationCol, gridRow,
                 CanonPlaceTextTenths(value(kLatitude, row), value(kLongitude, row)));
    grid.SetCell(kSunCol, gridRow,
                 DegreeText(value(kSunAz, row)) + ", " + DegreeText(value(kSunAlt, row)));
    grid.SetCell(kPathWidthCol, gridRow, PathWidthText(value(kPathWidth, row)));
    grid.SetCell(kDurationCol, gridRow, CentralDurationText(value(kCentralDuration, row)));
    grid.SetCell(kRemarkCol, gridRow, SolarEclipseRemark(type, engine.CellText(kSaros, row, false)));
    engine.StepProgress(true, false, 200);
  }
}

}  // namespace qv
