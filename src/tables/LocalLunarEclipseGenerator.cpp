#include "tables/LocalLunarEclipseGenerator.h"

#include <string>

#include "eclipses/LunarEclipses.h"
#include "tables/CatalogueQueries.h"
#include "tables/GeneratorCells.h"
#include "tables/LocalEclipseContactCells.h"
#include "tables/LocalEclipseGeneratorSupport.h"
#include "tables/TableEngine.h"

namespace qv {

namespace {

enum {
  kDate, kLunation, kSaros, kDeltaT, kMagPenumbra, kMagUmbra, kType,
  kFirstPhase = 7,  // instant and altitude of phase i in columns 7 + 2i and 8 + 2i
  kDuration = 21, kPartialDuration, kTotalDuration
};
constexpr int kColumnCount = 24;
constexpr int kTwoLineRowHeight = 33;
constexpr int kPhases = 7;

const std::string kPrefix = "Local circumstances of lunar eclipses / ";

// The type column stores 1 penumbral, 2 partial, 3 total. The first letter of the code
// gives the type, as for the filter: the central total eclipses "T+" and "T-" are total.
double TypeValue(const std::string& code) {
  if (code.empty()) return 1;
  if (code[0] == 'P') return 2;
  if (code[0] == 'T') return 3;
  return 1;
}

char TypeOfValue(double value) {
  switch (static_cast<int>(value)) {
    case 2: return 'P';
    case 3: return 'T';
    default: return 'N';
  }
}

std::string TypeText(char type) {
  switch (type) {
    case 'P': return "partial";
    case 'T': return "total";
    default: return "penumbral";
  }
}

// The filter's types by position in the dialog's list: penumbral, partial, total; the
// first letter of the catalogued code decides ("T+" is total).
bool TypeSelected(const TEclipseFilterInfo& filter, const std::string& code) {
  if (code.empty()) return false;
  switch (code[0]) {
    case 'N': return filter.EclipseTypes[0];
    case 'P': return filter.EclipseTypes[1];
    case 'T': return filter.EclipseTypes[2];
    default: return false;
  }
}

}  // namespace

void TLocalLunarEclipseGenerator::WriteHeader(TTableEngine& engine) {
  const bool decimal = engine.GetSettings().AngleFmt == afDecimal;
  engine.BeginHeader(kColumnCount);
  TCellGrid& grid = engine.Grid();
  grid.SetRowHeight(0, kTwoLineRowHeight);
  if (decimal) grid.SetRowHeight(1, kTwoLineRowHeight);
  const std::string days = engine.TimeSpanSuffix();
  engine.HeaderCaption(kDate, "Date");
  engine.HeaderCaption(kLunation, "Lunation");
  engine.HeaderCaption(kSaros, "Saros");
  engine.HeaderCaption(kDeltaT, "delta T" + days);
  engine.HeaderCaption(kMagPenumbra, "Magnitude\r\n(pen.)");
  engine.HeaderCaption(kMagUmbra, "Magnitude\r\n(umbra)");
  engine.HeaderCaption(kType, "Eclipse type");
  const char* const groups[kPhases] = {"Penumbral\r\nphase begins", "Partial\r\nphase begins",
                                       "Total\r\nphase begins",     "Maximum\r\neclipse",
                                       "Total\r\nphase ends",       "Partial\r\nphase ends",
                                       "Penumbral\r\nphase ends"};
  for (int i = 0; i < kPhases; ++i) {
    const int col = kFirstPhase + 2 * i;
    engine.GroupCaption(col, col + 1, groups[i]);
    engine.ColumnCaption(col, "Time");
    engine.ColumnCaption(col + 1, decimal ? "Moon alt.\r\n[deg]" : "Moon alt.");
  }
  engine.GroupCaption(kDuration, kTotalDuration, "Duration" + days);
  engine.ColumnCaption(kDuration, "of eclipse");
  engine.ColumnCaption(kPartialDuration, "of partial phs.");
  engine.ColumnCaption(kTotalDuration, "of total phs.");
}

void TLocalLunarEclipseGenerator::Generate(TTableEngine& engine) {
  SelectGeneratorBody(engine, ttLE);
  engine.SetEquinox(eqOfDate);
  ForceUniversalTime(engine);
  engine.SetPlotableCols({kMagPenumbra, kMagUmbra, kDuration});

  engine.DefineColumn(kDate, qtyJulianDay, "Lunar eclipses / Date", 0);
  engine.DefineColumn(kLunation, qtyNone, kPrefix + "Lunation", 0);
  engine.DefineColumn(kSaros, qtyNone, kPrefix + "Saros", 0);
  engine.DefineColumn(kDeltaT, qtyTimeSpan, kPrefix + "delta T", 3);
  engine.DefineColumn(kMagPenumbra, qtyNone, kPrefix + "Magnitude (penumbra)", 3);
  engine.DefineColumn(kMagUmbra, qtyNone, kPrefix + "Magnitude (umbra)", 3);
  engine.DefineColumn(kType, qtyNone, kPrefix + "Eclipse type", 0);
  const char* const phases[kPhases] = {"Start of penumbral phase", "Start of partial phase",
                                       "Start of total phase",     "Maximum eclipse",
                                       "End of total phase",       "End of partial phase",
                                       "End of penumbral phase"};
  const char* const altitudes[kPhases] = {
      "Moon's altitude at start of penumbral phase", "Moon's altitude at start of partial phase",
      "Moon's altitude at start of total phase",     "Moon's altitude at maximum eclipse",
      "Moon's altitude at end of total phase",       "Moon's altitude at end of partial phase",
      "Moon's altitude at end of penumbral phase"};
  for (int i = 0; i < kPhases; ++i) {
    engine.DefineColumn(kFirstPhase + 2 * i, qtyJulianDay, kPrefix + phases[i], 4);
    engine.DefineColumn(kFirstPhase + 2 * i + 1, qtyAlt, kPrefix + altitudes[i], 0);
  }
  engine.DefineColumn(kDuration, qtyTimeSpan, kPrefix + "Duration", 2);
  engine.DefineColumn(kPartialDuration, qtyTimeSpan, kPrefix + "Duration of partial phase", 2);
  engine.DefineColumn(kTotalDuration, qtyTimeSpan, kPrefix + "Duration of total phase", 2);

  const TTableSettings& settings = engine.GetSettings();
  const TEclipseFilterInfo& filter = settings.EclipseFilter;
  TCatalogueQuery& query = engine.Query();
  BuildLunarEclipseQuery(query, filter, settings.JDStart, settings.JDStop);
  query.Open();
  TLunarEclipse eclipse;
  int rows = 0;
  for (; !query.Eof(); query.Next()) {
    TLunarEclipse::TLocalCircumstances lc;
    lc.Longitude = settings.Location.GetGeoLongitude();
    lc.Latitude = settings.Location.GetGeoLatitude();
    eclipse.ReadFromDataSet(query, engine.DeltaTModel());
    eclipse.LocalCirumstances(lc, engine.Ephemeris());
    const bool accepted = eclipse.GetMagUmbra() >= filter.Magnitude &&
                          TypeSelected(filter, eclipse.GetEclipseType());
    if (lc.Observable && (accepted || !filter.IsFiltered)) {
      engine.AddValue(kDate, eclipse.GetJD());
      engine.AddValue(kLunation, eclipse.GetLunation());
      engine.AddValue(kSaros, eclipse.GetSaros());
      engine.AddValue(kDeltaT, eclipse.GetdeltaT());
      engine.AddValue(kMagPenumbra, eclipse.GetMagPenumbra());
      engine.AddValue(kMagUmbra, eclipse.GetMagUmbra());
      engine.AddValue(kType, TypeValue(eclipse.GetEclipseType()));
      for (int i = 0; i < kPhases; ++i) {
        engine.AddValue(kFirstPhase + 2 * i, lc.JD[i]);
        engine.AddValue(kFirstPhase + 2 * i + 1, TableAltitude(engine, lc.Moon[i].Altitude));
      }
      engine.AddValue(kDuration, lc.JD[6] - lc.JD[0]);
      engine.AddValue(kPartialDuration, lc.JD[5] - lc.JD[1]);
      engine.AddValue(kTotalDuration, lc.JD[4] - lc.JD[2]);
      ++rows;
    }
    engine.StepProgress(false, true, 100);
  }

  engine.SetDataRowCount(rows);
  TCellGrid& grid = engine.Grid();
  const TTableColors& colors = engine.GetColors();
  const TTimeSpanFmt spanFmt = settings.TimeSpanFmt;
  for (int row = 0; row < rows; ++row) {
    const int gridRow = row + 2;
    engine.SetDataRowColor(row);
    RightAlignCells(engine, row, {1, 2, 3, 4, 5, 8, 10, 12, 14, 16, 18, 20, 21, 22, 23});
    const char type = TypeOfValue(ColumnValue(engine, kType, row));
    const TColor font = type == 'T' ? colors[5] : colors[3];
    for (int col = 0; col < kColumnCount; ++col)
      if (col < kFirstPhase || col > kDuration - 1) grid.SetFontColor(col, gridRow, font);
    for (int col = kDate; col <= kMagUmbra; ++col)
      grid.SetCell(col, gridRow, engine.CellText(col, row, true));
    grid.SetCell(kType, gridRow, TypeText(type));
    for (int i = 0; i < kPhases; ++i) WriteLocalContactCells(engine, row, kFirstPhase + 2 * i, 4, font);
    grid.SetCell(kDuration, gridRow, engine.CellText(kDuration, row, true));
    const bool partial = type == 'P' || type == 'T';
    grid.SetCell(kPartialDuration, gridRow,
                 partial ? FormatTimeSpan(ColumnValue(engine, kPartialDuration, row), 2, spanFmt) : "---");
    grid.SetCell(kTotalDuration, gridRow,
                 type == 'T' ? FormatTimeSpan(ColumnValue(engine, kTotalDuration, row), 2, spanFmt) : "---");
    if (!partial) MarkNotAvailable(engine, kPartialDuration, row);
    if (type != 'T') MarkNotAvailable(engine, kTotalDuration, row);
    engine.StepProgress(true, true, 200);
  }
}

}  // namespace qv
