#include "tables/LunarEclipseCanonGenerator.h"

#include <string>

#include "tables/CatalogueQueries.h"
#include "tables/EclipseCanonCodes.h"
#include "tables/EclipseCanonColumns.h"
#include "tables/EclipseCanonPlace.h"
#include "tables/GeneratorCells.h"
#include "tables/LocalEclipseGeneratorSupport.h"
#include "tables/TableEngine.h"
#include "time/DateErrors.h"
#include "time/NumberText.h"

namespace qv {

namespace {

// Data column IDs.
enum {
  kCatNo, kInstant, kDeltaT, kLunation, kSaros, kType, kGamma, kMagPenumbra, kMagUmbra,
  kDurationPenumbral, kDurationPartial, kDurationTotal, kLatitude, kLongitude, kQSE
};
static_assert(kCatNo == kCanonCatNo && kSaros == kCanonSaros, "leading canon columns");

constexpr int kGridColumns = 14;
constexpr int kZenithCol = 12;
constexpr int kRemarkCol = 13;

// Durations below this (days) count as a phase that does not occur.
constexpr double kNoPhase = 0.001;

const std::string kPrefix = "Five Millennium Canon of Lunar Eclipses / ";

// "DurationPar" and "DurationTot" are texts of minutes; one that is no number counts 0.
double MinutesTextValue(const std::string& stored) {
  try {
    return static_cast<double>(ReadDecimal(TrimText(stored)));
  } catch (const EConvertError&) {
    return 0;
  }
}

}  // namespace

void TLunarEclipseCanonGenerator::WriteHeader(TTableEngine& engine) {
  engine.BeginHeader(kGridColumns);
  const char* const captions[] = {"No.", "Instant of greatest eclipse", "delta T", "Lunation",
                                  "Saros", "Eclipse type", "Gamma"};
  for (int col = 0; col < 7; ++col)
    engine.HeaderCaption(col, col == kDeltaT ? captions[col] + engine.TimeSpanSuffix()
                                             : std::string(captions[col]));
  engine.GroupCaption(kMagPenumbra, kMagUmbra, "Magnitude");
  engine.GroupCaption(kDurationPenumbral, kDurationTotal, "Duration" + engine.TimeSpanSuffix());
  engine.HeaderCaption(kZenithCol, "Gr. ecl. in zenith");
  engine.HeaderCaption(kRemarkCol, "Remark");
  engine.ColumnCaption(kMagPenumbra, "penumbral");
  engine.ColumnCaption(kMagUmbra, "umbral");
  engine.ColumnCaption(kDurationPenumbral, "penumbral");
  engine.ColumnCaption(kDurationPartial, "partial");
  engine.ColumnCaption(kDurationTotal, "total");
}

void TLunarEclipseCanonGenerator::Generate(TTableEngine& engine) {
  SelectGeneratorBody(engine, tt5MCLE);
  engine.SetEquinox(eqOfDate);
  engine.SetPlotableCols({kGamma, kMagPenumbra, kMagUmbra});

  DefineCanonLeadColumns(engine, kPrefix, "Instant of lunar eclipse (geocentric phase)", 2);
  engine.DefineColumn(kType, qtyNone, kPrefix + "Eclipse type", 0);
  engine.DefineColumn(kGamma, qtyNone, kPrefix + "Gamma", 4);
  engine.DefineColumn(kMagPenumbra, qtyNone, kPrefix + "Penumbral magnitude", 4);
  engine.DefineColumn(kMagUmbra, qtyNone, kPrefix + "Umbral magnitude", 4);
  engine.DefineColumn(kDurationPenumbral, qtyTimeSpan, kPrefix + "Duration of penumbral phase", 2);
  engine.DefineColumn(kDurationPartial, qtyTimeSpan, kPrefix + "Duration of umbral phase", 2);
  engine.DefineColumn(kDurationTotal, qtyTimeSpan, kPrefix + "Duration of total phase", 2);
  engine.DefineColumn(kLatitude, qtyNone,
                      kPrefix + "Latitude (Moon appears in the zenith at instant of greatest eclipse)", 0);
  engine.DefineColumn(kLongitude, qtyNone,
                      kPrefix + "Longitude (Moon appears in the zenith at instant of greatest eclipse)", 0);
  engine.DefineColumn(kQSE, qtyNone, kPrefix + "QSE", 0);

  const TTableSettings& settings = engine.GetSettings();
  TCatalogueQuery& query = engine.Query();
  BuildCanonQuery(query, false, settings.EclipseFilter, settings.JDStart, settings.JDStop);
  query.Open();
  int rows = 0;
  for (; !query.Eof(); query.Next()) {
    const Extended deltaT = AddCanonLeadValues(engine);
    engine.AddValue(kType, LunarEclipseTypeIndex(query.FieldAsString("EclType")));
    engine.AddValue(kGamma, query.FieldAsFloat("Gamma") / 10000.0);
    engine.AddValue(kMagPenumbra, query.FieldAsFloat("MagPen") / 10000.0);
    engine.AddValue(kMagUmbra, query.FieldAsFloat("MagUmbra") / 10000.0);
    engine.AddValue(kDurationPenumbral, query.FieldAsFloat("DurationPen") / 1440.0);
    engine.AddValue(kDurationPartial, MinutesTextValue(query.FieldAsString("DurationPar")) / 1440.0);
    engine.AddValue(kDurationTotal, MinutesTextValue(query.FieldAsString("DurationTot")) / 1440.0);
    engine.AddValue(kLatitude, query.FieldAsFloat("Latitude"));
    engine.AddValue(kLongitude, CanonLongitude(query.FieldAsFloat("Longitude"),
                                               query.FieldAsFloat("deltaT"), deltaT));
    engine.AddValue(kQSE, LunarEclipseQSEIndex(query.FieldAsString("QSE")));
    ++rows;
    engine.StepProgress(false, false, 200);
  }

  engine.SetDataRowCount(rows);
  TCellGrid& grid = engine.Grid();
  for (int row = 0; row < rows; ++row) {
    const int gridRow = row + 2;
    engine.SetDataRowColor(row);
    RightAlignCells(engine, row, {0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13});
    for (int col : {kCatNo, kDeltaT, kLunation, kSaros, kGamma, kMagPenumbra, kMagUmbra,
                    kDurationPenumbral})
      grid.SetCell(col, gridRow, engine.CellText(col, row, false));
    grid.SetCell(kInstant, gridRow, engine.TimeCellText(kInstant, row));
    const int type = static_cast<int>(ColumnValue(engine, kType, row));
    grid.SetCell(kType, gridRow, LunarEclipseTypeText(type));
    for (int col : {kDurationPartial, kDurationTotal}) {
      const double days = ColumnValue(engine, col, row);
      grid.SetCell(col, gridRow,
                   days < kNoPhase ? " -"
                                   : FormatTimeSpan(days, 2, engine.GetSettings().TimeSpanFmt));
    }
    grid.SetCell(kZenithCol, gridRow,
                 CanonPlaceTextDegrees(ColumnValue(engine, kLatitude, row),
                                       ColumnValue(engine, kLongitude, row)));
    grid.SetCell(kRemarkCol, gridRow, LunarEclipseRemark(type, engine.CellText(kSaros, row, false)));
    engine.StepProgress(true, false, 200);
  }
}

}  // namespace qv
