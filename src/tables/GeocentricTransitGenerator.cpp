#include "tables/GeocentricTransitGenerator.h"

#include <string>

#include "eclipses/TransitElements.h"
#include "ephemeris/BodyCodes.h"
#include "tables/CatalogueQueries.h"
#include "tables/GeneratorCells.h"
#include "tables/LocalEclipseGeneratorSupport.h"
#include "tables/TableEngine.h"
#include "tables/TransitTableCells.h"
#include "time/DeltaTModel.h"

namespace qv {

namespace {

enum {
  kDate, kJD0, kP0, kJD1, kP1, kJDM, kLAD, kJD2, kP2, kJD3, kP3, kSunSemidiameter,
  kBodySemidiameter, kSeries
};
constexpr int kColumnCount = 14;
static_assert(kBodySemidiameter == kSunSemidiameter + 1, "semidiameter columns side by side");

}  // namespace

void TGeocentricTransitGenerator::WriteHeader(TTableEngine& engine) {
  const std::uint8_t body = TransitBody(engine.GetBody());
  engine.BeginHeader(kColumnCount);
  engine.HeaderCaption(kDate, "Date");
  WriteTransitCaptions(engine, {kJD0, kJD1, kJDM, kJD2, kJD3}, kLAD, kSunSemidiameter, kSeries, body);
  for (int col : {kP0, kP1, kP2, kP3}) engine.ColumnCaption(col, "PA [deg]");
}

void TGeocentricTransitGenerator::Generate(TTableEngine& engine) {
  const std::uint8_t body = SelectTransitBody(engine, ttGT);
  engine.SetPlotableCols({kLAD, kSunSemidiameter, kBodySemidiameter});

  const std::string prefix = DescriptionPrefix(body);
  const std::string phase = prefix + "Transit (geocentric phase) / ";
  const std::string transit = prefix + "Transit / ";
  engine.DefineColumn(kDate, qtyJulianDay, prefix + "Transit date", 0);
  engine.DefineColumn(kJD0, qtyJulianDay,
                      phase + "Instant of first contact (ingress, exterior contact)", 5);
  engine.DefineColumn(kP0, qtyPA, transit + "Position angle at first contact", 1);
  engine.DefineColumn(kJD1, qtyJulianDay,
                      phase + "Instant of second contact (ingress, interior contact)", 5);
  engine.DefineColumn(kP1, qtyPA, transit + "Position angle at second contact", 1);
  engine.DefineColumn(kJDM, qtyJulianDay, phase + "Instant of least angular distance", 5);
  engine.DefineColumn(kLAD, qtyAppDia, transit + "Least angular distance", 1);
  engine.DefineColumn(kJD2, qtyJulianDay,
                      phase + "Instant of third contact (egress, interior contact)", 5);
  engine.DefineColumn(kP2, qtyPA, transit + "Position angle at third contact", 1);
  engine.DefineColumn(kJD3, qtyJulianDay,
                      phase + "Instant of fourth contact (egress, exterior contact)", 5);
  engine.DefineColumn(kP3, qtyPA, transit + "Position angle at fourth contact", 1);
  engine.DefineColumn(kSunSemidiameter, qtyAppDia, transit + "Apparent semidiameter of Sun", 2);
  engine.DefineColumn(kBodySemidiameter, qtyAppDia,
                      transit + "Apparent semidiameter of " + BodyName(body), 2);
  engine.DefineColumn(kSeries, qtyNone, transit + "Series", 0);

  const TTableSettings& settings = engine.GetSettings();
  const bool ut = settings.TimeScale == kTimeScaleUT;
  const TDeltaTModel& deltaT = engine.DeltaTModel();
  const auto instant = [&](Extended jdTD) {
    return static_cast<double>(ut ? deltaT.ConvertTDToUT(jdTD) : jdTD);
  };

  TCatalogueQuery& query = engine.Query();
  BuildTransitQuery(query, settings.JDStart, settings.JDStop, body);
  query.Open();
  TTransitElements elements;
  int rows = 0;
  for (; !query.Eof(); query.Next()) {
    elements.ReadFromDataSet(query, deltaT);
    TGeocentricPhase p;
    elements.CalcGeocentricPhase(p);
    engine.AddValue(kDate, instant(p.JDM));
    engine.AddValue(kJD0, instant(p.JD0));
    engine.AddValue(kP0, p.P0);
    engine.AddValue(kJD1, instant(p.JD1));
    engine.AddValue(kP1, p.P1);
    engine.AddValue(kJDM, instant(p.JDM));
    engine.AddValue(kLAD, p.LAD / 3600);
    engine.AddValue(kJD2, instant(p.JD2));
    engine.AddValue(kP2, p.P2);
    engine.AddValue(kJD3, instant(p.JD3));
    engine.AddValue(kP3, p.P3);
    engine.AddValue(kSunSemidiameter, p.sSun / 3600);
    engine.AddValue(kBodySemidiameter, p.sBody / 3600);
    engine.AddValue(kSeries, p.Series);
    ++rows;
    engine.StepProgress(false, false, 200);
  }

  engine.SetDataRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    engine.SetDataRowColor(row);
    RightAlignCells(engine, row, {kP0, kP1, kLAD, kP2, kP3, kSunSemidiameter, kBodySemidiameter});
    WriteTransitRowCells(engine, row, {kJD0, kJD1, kJD2, kJD3}, kSeries);
    engine.StepProgress(true, false, 200);
  }
}

}  // namespace qv
