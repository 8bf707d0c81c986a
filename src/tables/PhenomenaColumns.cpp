#include "tables/PhenomenaColumns.h"

#include <map>

#include "tables/GeneratorCells.h"
#include "tables/TableEngine.h"
#include "time/Calendars.h"

namespace qv {


void DefinePhenomenaColumns(TTableEngine& engine, const std::vector<TPhenomenonColumn>& columns) {
  const std::string prefix = DescriptionPrefix(engine.GetBody());
  const bool ecliptical = engine.GetSettings().ReferenceFrame == rfEcliptical;
  for (const TPhenomenonColumn& c : columns) {
    if (c.Kind != pkPosition) continue;
    const std::string event = prefix + c.Text;
    engine.DefineColumn(c.Id, ecliptical ? qtyLon : qtyRA,
                        event + (ecliptical ? " / Geocentric ecliptical longitude"
                                            : " / Geocentric right ascension"),
                        1);
    engine.DefineColumn(c.Id + 1, ecliptical ? qtyLat : qtyDec,
                        event + (ecliptical ? " / Geocentric ecliptical latitude"
                                            : " / Geocentric declination"),
                        1);
  }
  for (const TPhenomenonColumn& c : columns) {
    const std::string text = prefix + c.Text;
    switch (c.Kind) {
      case pkPosition: break;
      case pkInstant: engine.DefineColumn(c.Id, qtyJulianDay, text, 2); break;
      case pkDistance: engine.DefineColumn(c.Id, qtyR, text, 7); break;
      case pkTimeSpan: engine.DefineColumn(c.Id, qtyTimeSpan, text, 2); break;
      case pkMagnitude: engine.DefineColumn(c.Id, qtyMag, text, 2); break;
      case pkElongation: engine.DefineColumn(c.Id, qtyElong, text, 1); break;
    }
  }
}

void AddPhenomenaRecord(TTableEngine& engine, const std::vector<TPhenomenonColumn>& columns) {
  const TCatalogueQuery& query = engine.Query();
  std::map<int, double> instants;  // the record's instants by column
  for (const TPhenomenonColumn& c : columns) {
    switch (c.Kind) {
      case pkInstant: {
        // The last cycles of the catalogue run past the end of the program's range
        // (3000 January 1); such an instant has no date and is shown as not available.
        const double td = query.FieldAsFloat(c.Field);
        if (!(td >= MinJD && td <= MaxJD)) {
          instants[c.Id] = td;
          const int index = engine.AddValue(c.Id, td);
          engine.DataTable().SeriesByID(static_cast<std::uint32_t>(c.Id))->Item(index).SetState(
              TDataItem::kStateNotAvailable);
          break;
        }
        const double jd = engine.FieldAsTime(c.Field);
        instants[c.Id] = jd;
        engine.AddValue(c.Id, jd);
        break;
      }
      case pkPosition: {
        double lon = 0, lat = 0;
        engine.FieldAsPosition(c.Field, c.LatField, instants.at(c.InstantId), lon, lat);
        engine.AddValue(c.Id, lon);
        engine.AddValue(c.Id + 1, lat);
        break;
      }
      case pkDistance: engine.AddValue(c.Id, engine.FieldAsDistance(c.Field, dsAU1E7)); break;
      case pkTimeSpan: engine.AddValue(c.Id, query.FieldAsFloat(c.Field)); break;
      case pkMagnitude: engine.AddValue(c.Id, engine.FieldAsHundredths(c.Field)); break;
      case pkElongation: engine.AddValue(c.Id, engine.FieldAsAngle(c.Field)); break;
    }
  }
}

void WritePhenomenaCaptions(TTableEngine& engine, const std::vector<TPhenomenonColumn>& columns) {
  const bool ecliptical = engine.GetSettings().ReferenceFrame == rfEcliptical;
  const std::string angle = engine.AngleSuffix();
  for (const TPhenomenonColumn& c : columns) {
    switch (c.Kind) {
      case pkInstant: engine.ColumnCaption(c.Id, "Date / JD"); break;
      case pkPosition:
        engine.ColumnCaption(c.Id, (ecliptical ? "Longitude" : "Right asc.") + angle);
        engine.ColumnCaption(c.Id + 1, (ecliptical ? "Latitude" : "Declination") + angle);
        break;
      case pkDistance: engine.ColumnCaption(c.Id, "Distance [AU]"); break;
      case pkTimeSpan: engine.ColumnCaption(c.Id, c.Caption + engine.TimeSpanSuffix()); break;
      case pkMagnitude: engine.ColumnCaption(c.Id, "Magnitude"); break;
      case pkElongation: engine.ColumnCaption(c.Id, "Elongation" + angle); break;
    }
  }
}

void GeneratePhenomenaRows(TTableEngine& engine, const std::vector<TPhenomenonColumn>& columns,
                           int columnCount, const std::vector<int>& rightAligned) {
  TCatalogueQuery& query = engine.Query();
  int rows = 0;
  for (query.Open(); !query.Eof(); query.Next()) {
    AddPhenomenaRecord(engine, columns);
    engine.StepProgress(false, false, 200);
    ++rows;
  }
  engine.SetDataRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    engine.SetDataRowColor(row);
    for (int id : rightAligned) engine.Grid().SetAlignment(id, row + 2, taRightJustify);
    for (int col = 0; col < columnCount; ++col) WriteGeneratorCell(engine, col, row);
    engine.StepProgress(true, false, 200);
  }
}

}  // namespace qv
