#include "tables/LocalSolarEclipseGenerator.h"

#include <string>

#include "eclipses/BesselSE.h"
#include "tables/CatalogueQueries.h"
#include "tables/GeneratorCells.h"
#include "tables/LocalEclipseContactCells.h"
#include "tables/LocalEclipseGeneratorSupport.h"
#include "tables/TableEngine.h"

namespace qv {

namespace {

enum {
  kDate, kLunation, kSaros, kDeltaT, kMagnitude, kType,
  kContact1, kAlt1, kContact2, kAlt2, kMaximum, kAltMax, kContact3, kAlt3, kContact4, kAlt4,
  kDuration, kCentralDuration
};
constexpr int kColumnCount = 18;
constexpr int kHeaderRow1Height = 33;

// The type column stores 1 partial, 2 annular, 3 total, 4 hybrid.
double TypeValue(char type) {
  switch (type) {
    case 'P': return 1;
    case 'A': return 2;
    case 'T': return 3;
    case 'H': return 4;
    default: return 0;
  }
}

char TypeOfValue(double value) {
  switch (static_cast<int>(value)) {
    case 1: return 'P';
    case 2: return 'A';
    case 3: return 'T';
    case 4: return 'H';
    default: return 'N';
  }
}

std::string TypeText(char type) {
  switch (type) {
    case 'P': return "partial";
    case 'A': return "annular";
    case 'T': return "total";
    case 'H': return "hybrid";
    default: return "";
  }
}

// The filter's types by position in the dialog's list: partial, total, annular.
bool TypeSelected(const TEclipseFilterInfo& filter, char type) {
  switch (type) {
    case 'P': return filter.EclipseTypes[0];
    case 'T': return filter.EclipseTypes[1];
    case 'A': return filter.EclipseTypes[2];
    default: return false;
  }
}

const std::string kPrefix = "Local circumstances of solar eclipses / ";

}  // namespace

void TLocalSolarEclipseGenerator::WriteHeader(TTableEngine& engine) {
  engine.BeginHeader(kColumnCount);
  engine.Grid().SetRowHeight(1, kHeaderRow1Height);
  engine.HeaderCaption(kDate, "Date");
  engine.HeaderCaption(kLunation, "Lunation");
  engine.HeaderCaption(kSaros, "Saros");
  engine.HeaderCaption(kDeltaT, "delta T" + engine.TimeSpanSuffix());
  engine.HeaderCaption(kMagnitude, "Mag.");
  engine.HeaderCaption(kType, "Eclipse type");
  const char* const groups[] = {"1st contact", "2nd contact", "Max. eclipse", "3rd contact",
                                "4th contact"};
  for (int i = 0; i < 5; ++i) {
    const int col = kContact1 + 2 * i;
    engine.GroupCaption(col, col + 1, groups[i]);
    engine.ColumnCaption(col, "Time");
    engine.ColumnCaption(col + 1, "Sun alt." + engine.AngleSuffix());
  }
  engine.GroupCaption(kDuration, kCentralDuration, "Duration" + engine.TimeSpanSuffix());
  engine.ColumnCaption(kDuration, "of eclipse");
  engine.ColumnCaption(kCentralDuration, "of tot./ann. phase");
}

void TLocalSolarEclipseGenerator::Generate(TTableEngine& engine) {
  SelectGeneratorBody(engine, ttSE);
  engine.SetEquinox(eqOfDate);
  ForceUniversalTime(engine);
  engine.SetPlotableCols({kMagnitude, kDuration});

  engine.DefineColumn(kDate, qtyJulianDay, kPrefix + "Date", 0);
  engine.DefineColumn(kLunation, qtyNone, kPrefix + "Lunation", 0);
  engine.DefineColumn(kSaros, qtyNone, kPrefix + "Saros", 0);
  engine.DefineColumn(kDeltaT, qtyTimeSpan, kPrefix + "delta T", 3);
  engine.DefineColumn(kMagnitude, qtyNone, kPrefix + "Magnitude", 3);
  engine.DefineColumn(kType, qtyNone, kPrefix + "Eclipse type", 0);
  const char* const contacts[] = {"First contact", "Second contact", "Maximum eclipse",
                                  "Third contact", "Fourth contact"};
  const char* const altitudes[] = {"Sun's altitude at first contact", "Sun's altitude at second contact",
                                   "Sun's altitude at maximum eclipse", "Sun's altitude at third contact",
                                   "Sun's altitude at fourth contact"};
  for (int i = 0; i < 5; ++i) engine.DefineColumn(kContact1 + 2 * i, qtyJulianDay, kPrefix + contacts[i], 5);
  for (int i = 0; i < 5; ++i) engine.DefineColumn(kAlt1 + 2 * i, qtyAlt, kPrefix + altitudes[i], 0);
  engine.DefineColumn(kDuration, qtyTimeSpan, kPrefix + "Duration", 3);
  engine.DefineColumn(kCentralDuration, qtyTimeSpan, kPrefix + "Duration of total or annular phase", 3);

  const TTableSettings& settings = engine.GetSettings();
  const TEclipseFilterInfo& filter = settings.EclipseFilter;
  const TObserverData& place = settings.Location;
  TCatalogueQuery& query = engine.Query();
  BuildBesselianQuery(query, filter, settings.JDStart, settings.JDStop);
  query.Open();
  TBesselianElements& elements = engine.BesselianElements();
  int rows = 0;
  for (; !query.Eof(); query.Next()) {
    elements.ReadFromDataSet(query, engine.DeltaTModel());
    TBesselianElements::TLocalCircumstances lc;
    lc.Longitude = RadToDeg(place.GetGeoLongitude());
    lc.Latitude = RadToDeg(place.GetGeoLatitude());
    // A contact iteration that failed still leaves a usable row (its last iterate), so
    // the result is not consulted; the altitude and magnitude rule decides.
    elements.LocalCircumstances(lc);
    const bool seen = (lc.SA0 >= 0 || lc.SA2 >= 0 || lc.SA4 >= 0) && lc.Magnitude > 0;
    const bool accepted = TypeSelected(filter, lc.EclipseType) && lc.Magnitude >= filter.Magnitude;
    if (seen && (accepted || !filter.IsFiltered)) {
      engine.AddValue(kDate, lc.JD2);
      engine.AddValue(kLunation, elements.GetLunation());
      engine.AddValue(kSaros, elements.GetSaros());
      engine.AddValue(kDeltaT, elements.GetDeltaT());
      engine.AddValue(kMagnitude, lc.Magnitude);
      engine.AddValue(kType, TypeValue(lc.EclipseType));
      const Extended instants[] = {lc.JD0, lc.JD1, lc.JD2, lc.JD3, lc.JD4};
      const Extended heights[] = {lc.SA0, lc.SA1, lc.SA2, lc.SA3, lc.SA4};
      for (int i = 0; i < 5; ++i) {
        engine.AddValue(kContact1 + 2 * i, instants[i]);
        engine.AddValue(kAlt1 + 2 * i, TableAltitude(engine, heights[i]));
      }
      engine.AddValue(kDuration, lc.JD4 - lc.JD0);
      engine.AddValue(kCentralDuration, lc.JD3 - lc.JD1);
      ++rows;
    }
    engine.StepProgress(false, true, 200);
  }

  engine.SetDataRowCount(rows);
  TCellGrid& grid = engine.Grid();
  const TTableColors& colors = engine.GetColors();
  for (int row = 0; row < rows; ++row) {
    const int gridRow = row + 2;
    engine.SetDataRowColor(row);
    RightAlignCells(engine, row, {1, 2, 3, 4, 7, 9, 11, 13, 15, 16, 17});
    const char type = TypeOfValue(ColumnValue(engine, kType, row));
    const bool central = type == 'A' || type == 'H' || type == 'T';
    const TColor font = central ? colors[5] : colors[3];
    for (int col = 0; col < kColumnCount; ++col)
      if (col < kContact1 || col > kAlt4) grid.SetFontColor(col, gridRow, font);
    for (int col = kDate; col <= kMagnitude; ++col)
      grid.SetCell(col, gridRow, engine.CellText(col, row, true));
    grid.SetCell(kType, gridRow, TypeText(type));
    for (int col = kContact1; col <= kContact4; col += 2) WriteLocalContactCells(engine, row, col, 5, font);
    grid.SetCell(kDuration, gridRow, engine.CellText(kDuration, row, true));
    grid.SetCell(kCentralDuration, gridRow,
                 central ? FormatTimeSpan(ColumnValue(engine, kCentralDuration, row), 3,
                                          engine.GetSettings().TimeSpanFmt)
                         : "---");
    if (!central) MarkNotAvailable(engine, kCentralDuration, row);
    engine.StepProgress(true, true, 200);
  }
}

}  // namespace qv
