#include "tables/LunarPhasesGenerator.h"

#include <algorithm>
#include <string>

#include "tables/CatalogueQueries.h"
#include "tables/GeneratorCells.h"
#include "tables/TableEngine.h"

namespace qv {

namespace {

constexpr int kColumnCount = 10;
constexpr int kLunation = 0;
constexpr int kNewMoon = 1;   // instant, longitude, latitude, distance
constexpr int kFullMoon = 5;  // the same
constexpr int kSynodicMonth = 9;

// Phase codes of Table_06.
constexpr int kPhaseNewMoon = 0;
constexpr int kPhaseFirstQuarter = 1;
constexpr int kPhaseFullMoon = 2;
constexpr int kPhaseLastQuarter = 3;

void DefinePhase(TTableEngine& engine, int col, const std::string& instantText,
                 const std::string& event) {
  const bool ecliptical = engine.GetSettings().ReferenceFrame == rfEcliptical;
  engine.DefineColumn(col, qtyJulianDay, instantText, 3);
  engine.DefineColumn(col + 1, ecliptical ? qtyLon : qtyRA,
                      event + (ecliptical ? " / Geocentric ecliptical longitude"
                                          : " / Geocentric right ascension"),
                      1);
  engine.DefineColumn(col + 2, ecliptical ? qtyLat : qtyDec,
                      event + (ecliptical ? " / Geocentric ecliptical latitude"
                                          : " / Geocentric declination"),
                      1);
  // The Moon's distance takes unit and precision from MoonDistFmt.
  engine.DefineColumn(col + 3, qtyR, event + " / Geocentric distance", 0);
}

// Instant, position of date (rotated at the instant) and distance of the current
// record into the phase's columns.
void AddPhase(TTableEngine& engine, int col) {
  const double jd = engine.FieldAsTime("JD");
  double lon = 0, lat = 0, dist = 0;
  engine.FieldAsPosition("l", "b", "r", jd, lon, lat, dist, dsKilometres);
  engine.AddValue(col, jd);
  engine.AddValue(col + 1, lon);
  engine.AddValue(col + 2, lat);
  engine.AddValue(col + 3, dist);
}

}  // namespace

void TLunarPhasesGenerator::WriteHeader(TTableEngine& engine) {
  const bool ecliptical = engine.GetSettings().ReferenceFrame == rfEcliptical;
  const std::string angle = engine.AngleSuffix();
  engine.BeginHeader(kColumnCount);
  engine.HeaderCaption(kLunation, "Lunation");
  for (int col : {kNewMoon, kFullMoon}) {
    engine.GroupCaption(col, col + 3, col == kNewMoon ? "New Moon" : "Full Moon");
    engine.ColumnCaption(col, "Date / JD");
    engine.ColumnCaption(col + 1, (ecliptical ? "Longitude" : "Right asc.") + angle);
    engine.ColumnCaption(col + 2, (ecliptical ? "Latitude" : "Declination") + angle);
    engine.ColumnCaption(col + 3, "Distance" + engine.DistanceSuffix(bcMoon));
  }
  engine.HeaderCaption(kSynodicMonth, "Synodic\r\nperiod" + engine.TimeSpanSuffix());
}

void TLunarPhasesGenerator::Generate(TTableEngine& engine) {
  SelectGeneratorBody(engine, ttLunarPhases);
  engine.SetEquinox(eqOfDate);
  engine.SetPlotableCols({2, 3, 4, 6, 7, 8, 9});

  engine.DefineColumn(kLunation, qtyNone, "", 0);
  DefinePhase(engine, kNewMoon, "Instant of new moon", "New moon");
  DefinePhase(engine, kFullMoon, "Instant of full moon", "Full moon");
  engine.DefineColumn(kSynodicMonth, qtyTimeSpan, "Synodic month (new moon - new moon)", 3);

  TCatalogueQuery& query = engine.Query();
  BuildLunarPhasesQuery(query, engine.GetSettings().JDStart, engine.GetSettings().JDStop);
  query.Open();
  // A full moon before the first new moon has no row to go into.
  while (!query.Eof() && query.FieldAsInteger("Type") != kPhaseNewMoon) query.Next();
  int newMoons = 0;
  int fullMoons = 0;
  for (; !query.Eof(); query.Next()) {
    const int phase = query.FieldAsInteger("Type");
    if (phase == kPhaseNewMoon) {
      engine.AddValue(kLunation, query.FieldAsInteger("Lunation"));
      AddPhase(engine, kNewMoon);
      engine.AddValue(kSynodicMonth, query.FieldAsFloat("dJD"));
      ++newMoons;
    } else if (phase == kPhaseFullMoon) {
      AddPhase(engine, kFullMoon);
      ++fullMoons;
    } else if (phase == kPhaseFirstQuarter || phase == kPhaseLastQuarter) {
      continue;
    } else {
      // Taken for a quarter, it would pair new and full moons of different lunations.
      query.Damaged("the phase type is " + std::to_string(phase) + " (0 to 3 are known)");
    }
    engine.StepProgress(false, false, 200);
  }

  const int rows = std::min(newMoons, fullMoons);
  engine.SetDataRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    engine.SetDataRowColor(row);
    RightAlignCells(engine, row, {2, 3, 4, 6, 7, 8, 9});
    for (int col = 0; col < kColumnCount; ++col) WriteGeneratorCell(engine, col, row);
    engine.StepProgress(true, false, 200);
  }
}

}  // namespace qv
