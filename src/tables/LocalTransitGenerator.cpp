#include "tables/LocalTransitGenerator.h"

#include <string>

#include "eclipses/TransitElements.h"
#include "ephemeris/BodyCodes.h"
#include "tables/CatalogueQueries.h"
#include "tables/GeneratorCells.h"
#include "tables/LocalEclipseGeneratorSupport.h"
#include "tables/TableEngine.h"
#include "tables/TransitTableCells.h"

namespace qv {

namespace {

enum {
  kDate, kDeltaT, kJD0, kAlt0, kJD1, kAlt1, kJDM, kAltM, kLAD, kJD2, kAlt2, kJD3, kAlt3,
  kSunSemidiameter, kBodySemidiameter, kSeries
};
constexpr int kColumnCount = 16;
constexpr int kTwoLineRowHeight = 33;
static_assert(kBodySemidiameter == kSunSemidiameter + 1, "semidiameter columns side by side");

// The altitude column whose sign colours a grid column (2..12), or -1.
int GroupAltitude(int col) {
  if (col >= kJD0 && col <= kAlt0) return kAlt0;
  if (col >= kJD1 && col <= kAlt1) return kAlt1;
  if (col >= kJDM && col <= kLAD) return kAltM;
  if (col >= kJD2 && col <= kAlt2) return kAlt2;
  if (col >= kJD3 && col <= kAlt3) return kAlt3;
  return -1;
}

}  // namespace

void TLocalTransitGenerator::WriteHeader(TTableEngine& engine) {
  const std::uint8_t body = TransitBody(engine.GetBody());
  const bool decimal = engine.GetSettings().AngleFmt == afDecimal;
  const std::string altitude = decimal ? "Sun alt.\r\n[deg]" : "Sun alt.";
  engine.BeginHeader(kColumnCount);
  if (decimal) engine.Grid().SetRowHeight(1, kTwoLineRowHeight);
  engine.HeaderCaption(kDate, "Date");
  engine.HeaderCaption(kDeltaT, "delta T" + engine.TimeSpanSuffix());
  WriteTransitCaptions(engine, {kJD0, kJD1, kJDM, kJD2, kJD3}, kLAD, kSunSemidiameter, kSeries, body);
  for (int col : {kAlt0, kAlt1, kAltM, kAlt2, kAlt3}) engine.ColumnCaption(col, altitude);
}

void TLocalTransitGenerator::Generate(TTableEngine& engine) {
  const std::uint8_t body = SelectTransitBody(engine, ttTT);
  engine.SetPlotableCols({kLAD, kSunSemidiameter, kBodySemidiameter});
  ForceUniversalTime(engine);

  const std::string prefix = DescriptionPrefix(body) + "Local circumstances of transits / ";
  engine.DefineColumn(kDate, qtyJulianDay, "Date", 0);
  engine.DefineColumn(kDeltaT, qtyTimeSpan, prefix + "delta T", 3);
  engine.DefineColumn(kJD0, qtyJulianDay, prefix + "Instant of first contact (ingress, exterior contact)", 5);
  engine.DefineColumn(kAlt0, qtyAlt, prefix + "Sun's altitude at first contact", 0);
  engine.DefineColumn(kJD1, qtyJulianDay, prefix + "Instant of second contact (ingress, interior contact)", 5);
  engine.DefineColumn(kAlt1, qtyAlt, prefix + "Sun's altitude at second contact", 0);
  engine.DefineColumn(kJDM, qtyJulianDay, prefix + "Instant of least angular distance", 5);
  engine.DefineColumn(kAltM, qtyAlt, prefix + "Sun's altitude at instant of least angular distance", 0);
  engine.DefineColumn(kLAD, qtyAppDia, prefix + "Least angular distance", 1);
  engine.DefineColumn(kJD2, qtyJulianDay, prefix + "Instant of third contact (egress, interior contact)", 5);
  engine.DefineColumn(kAlt2, qtyAlt, prefix + "Sun's altitude at third contact", 0);
  engine.DefineColumn(kJD3, qtyJulianDay, prefix + "Instant of fourth contact (egress, exterior contact)", 5);
  engine.DefineColumn(kAlt3, qtyAlt, prefix + "Sun's altitude at fourth contact", 0);
  engine.DefineColumn(kSunSemidiameter, qtyAppDia, prefix + "Apparent semidiameter of Sun", 2);
  engine.DefineColumn(kBodySemidiameter, qtyAppDia, prefix + "Apparent semidiameter of " + BodyName(body), 2);
  engine.DefineColumn(kSeries, qtyNone, prefix + "Series", 0);

  const TTableSettings& settings = engine.GetSettings();
  TCatalogueQuery& query = engine.Query();
  BuildTransitQuery(query, settings.JDStart, settings.JDStop, body);
  query.Open();
  TTransitElements elements;
  int rows = 0;
  for (; !query.Eof(); query.Next()) {
    elements.ReadFromDataSet(query, engine.DeltaTModel());
    TTransitElements::TLocalCircumstances lc;
    lc.Longitude = RadToDeg(settings.Location.GetGeoLongitude());
    lc.Latitude = RadToDeg(settings.Location.GetGeoLatitude());
    if (elements.LocalCircumstances(lc)) {
      engine.AddValue(kDate, lc.JDM);
      engine.AddValue(kDeltaT, lc.deltaT);
      engine.AddValue(kJD0, lc.JD0);
      engine.AddValue(kAlt0, TableAltitude(engine, lc.Alt0));
      engine.AddValue(kJD1, lc.JD1);
      engine.AddValue(kAlt1, TableAltitude(engine, lc.Alt1));
      engine.AddValue(kJDM, lc.JDM);
      engine.AddValue(kAltM, TableAltitude(engine, lc.AltM));
      engine.AddValue(kLAD, lc.LAD / 3600);
      engine.AddValue(kJD2, lc.JD2);
      engine.AddValue(kAlt2, TableAltitude(engine, lc.Alt2));
      engine.AddValue(kJD3, lc.JD3);
      engine.AddValue(kAlt3, TableAltitude(engine, lc.Alt3));
      engine.AddValue(kSunSemidiameter, lc.sSun / 3600);
      engine.AddValue(kBodySemidiameter, lc.sBody / 3600);
      engine.AddValue(kSeries, lc.Series);
      ++rows;
    }
    engine.StepProgress(false, false, 200);
  }

  engine.SetDataRowCount(rows);
  TCellGrid& grid = engine.Grid();
  const TTableColors& colors = engine.GetColors();
  for (int row = 0; row < rows; ++row) {
    const int gridRow = row + 2;
    engine.SetDataRowColor(row);
    RightAlignCells(engine, row, {1, 3, 5, 7, 8, 10, 11, 12, 13, 14});
    for (int col = kDate; col < kSeries; ++col) {
      const int altitude = GroupAltitude(col);
      if (altitude >= 0)
        grid.SetFontColor(col, gridRow, ColumnValue(engine, altitude, row) >= 0 ? colors[3] : colors[4]);
    }
    WriteTransitRowCells(engine, row, {kJD0, kJD1, kJD2, kJD3}, kSeries);
    engine.StepProgress(true, false, 200);
  }
}

}  // namespace qv
