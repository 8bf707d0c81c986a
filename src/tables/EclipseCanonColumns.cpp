#include "tables/EclipseCanonColumns.h"

#include "tables/TableEngine.h"
#include "time/DeltaTModel.h"

namespace qv {

void DefineCanonLeadColumns(TTableEngine& engine, const std::string& prefix,
                            const std::string& instantDescription, int instantDecimals) {
  engine.DefineColumn(kCanonCatNo, qtyNone, prefix + "No.", 0);
  engine.DefineColumn(kCanonInstant, qtyJulianDay, instantDescription, instantDecimals);
  engine.DefineColumn(kCanonDeltaT, qtyTimeSpan, prefix + "delta T", 3);
  engine.DefineColumn(kCanonLunation, qtyNone, prefix + "Lunation", 0);
  engine.DefineColumn(kCanonSaros, qtyNone, prefix + "Saros", 0);
}

Extended AddCanonLeadValues(TTableEngine& engine) {
  TCatalogueQuery& query = engine.Query();
  const double jdTD = query.FieldAsFloat("JD");
  const Extended deltaT = engine.DeltaTModel().ComputeDeltaT(jdTD);
  engine.AddValue(kCanonCatNo, query.FieldAsInteger("CatNo"));
  engine.AddValue(kCanonInstant, engine.FieldAsTime("JD"));
  engine.AddValue(kCanonDeltaT, deltaT);
  engine.AddValue(kCanonLunation, query.FieldAsInteger("LunaNum"));
  engine.AddValue(kCanonSaros, query.FieldAsInteger("SarosNum"));
  return deltaT;
}

}  // namespace qv
