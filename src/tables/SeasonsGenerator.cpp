#include "tables/SeasonsGenerator.h"

#include "ephemeris/Precession.h"
#include "tables/CatalogueQueries.h"
#include "tables/GeneratorCells.h"
#include "tables/TableEngine.h"
#include "time/Calendars.h"

namespace qv {

namespace {

constexpr int kColumnCount = 11;

// The four seasons in calendar order: catalogue field of the instant and of the
// duration, column description of each, group caption and duration caption.
struct TSeasonColumns {
  const char* InstantField;
  const char* LengthField;
  const char* InstantText;
  const char* LengthText;
  const char* Group;
  const char* LengthCaption;
};

constexpr TSeasonColumns kSeasons[4] = {
    {"JDSpring", "LSpring", "Instant of spring equinox", "Duration of spring", "Spring equinox",
     "SE to SS"},
    {"JDSummer", "LSummer", "Instant of summer solstice", "Duration of summer", "Summer solstice",
     "SS to AE"},
    {"JDAutumn", "LAutumn", "Instant of autumn equinox", "Duration of autumn", "Autumn equinox",
     "AE to WS"},
    {"JDWinter", "LWinter", "Instant of winter solstice", "Duration of winter", "Winter solstice",
     "WS to SE"},
};

// Column of the instant of season k (0..3); its duration follows in the next column.
constexpr int InstantColumn(int k) { return 3 + 2 * k; }

}  // namespace

void TSeasonsGenerator::WriteHeader(TTableEngine& engine) {
  engine.BeginHeader(kColumnCount);
  engine.HeaderCaption(0, "Year");
  engine.HeaderCaption(1, "Precession\rto J2000" + engine.AngleSuffix());
  engine.HeaderCaption(2, "Length of\rtropical year\r(SE-SE)" + engine.TimeSpanSuffix());
  for (int k = 0; k < 4; ++k) {
    const int col = InstantColumn(k);
    engine.GroupCaption(col, col + 1, kSeasons[k].Group);
    engine.ColumnCaption(col, "Date");
    engine.ColumnCaption(col + 1, kSeasons[k].LengthCaption + engine.TimeSpanSuffix());
  }
}

void TSeasonsGenerator::Generate(TTableEngine& engine) {
  SelectGeneratorBody(engine, ttEquinoxesAndSolstices);
  engine.SetEquinox(eqOfDate);
  engine.SetPlotableCols({1, 2, 4, 6, 8, 10});

  engine.DefineColumn(0, qtyNone, "Year", 0);
  engine.DefineColumn(1, qtyGeneralPrec, "Precession to J2000", 2);
  engine.DefineColumn(2, qtyTimeSpan, "Length of tropical year", 3);
  for (int k = 0; k < 4; ++k) {
    engine.DefineColumn(InstantColumn(k), qtyJulianDay, kSeasons[k].InstantText, 3);
    engine.DefineColumn(InstantColumn(k) + 1, qtyTimeSpan, kSeasons[k].LengthText, 3);
  }

  TCatalogueQuery& query = engine.Query();
  BuildSeasonsQuery(query, engine.GetSettings().JDStart, engine.GetSettings().JDStop);
  int rows = 0;
  for (query.Open(); !query.Eof(); query.Next()) {
    const int year = query.FieldAsInteger("YEAR");
    engine.AddValue(0, year);
    // Precession from 1 January 0h of the year to J2000.0 (Lieske et al. 1977).
    engine.AddValue(1, RadToDeg(GeneralPrecession(EpochToJD(year))));
    engine.AddValue(2, query.FieldAsFloat("LYear"));
    for (int k = 0; k < 4; ++k) {
      engine.AddValue(InstantColumn(k), engine.FieldAsTime(kSeasons[k].InstantField));
      engine.AddValue(InstantColumn(k) + 1, query.FieldAsFloat(kSeasons[k].LengthField));
    }
    engine.StepProgress(false, false, 200);
    ++rows;
  }

  engine.SetDataRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    engine.SetDataRowColor(row);
    for (int col = 0; col < kColumnCount; ++col) {
      engine.Grid().SetAlignment(col, row + 2, taRightJustify);
      WriteGeneratorCell(engine, col, row);
    }
    engine.StepProgress(true, false, 200);
  }
}

}  // namespace qv
