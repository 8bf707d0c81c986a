#include "tables/EclipseMapSource.h"

#include "ephemeris/EphemerisContext.h"
#include "ephemeris/VectorState.h"
#include "maps/LunarEclipseMap.h"
#include "maps/SolarEclipseMap.h"
#include "tables/CatalogueQuery.h"

namespace qv {
namespace {

std::optional<TEclipseMapSource> FromOpenQuery(TCatalogueQuery& q, bool lunar, const TEphemerisContext& ctx) {
  q.Open();
  if (q.Eof()) {
    q.Close();
    return std::nullopt;
  }
  TEclipseMapSource source;
  // Asked for by the window, whose drawing code may leave the upper vector state in use:
  // the map's many maths-library calls would each pay a transition penalty.
  ClearUpperVectorState();
  if (lunar) {
    source.Lunar.emplace();
    source.Lunar->ReadFromDataSet(q, ctx.DeltaT());
    q.Close();
    source.Map = LunarEclipseMap(*source.Lunar, ctx);
  } else {
    source.Solar.emplace();
    source.Solar->ReadFromDataSet(q, ctx.DeltaT());
    q.Close();
    source.Map = SolarEclipseMap(*source.Solar);
  }
  return source;
}

}  // namespace

std::optional<TEclipseMapSource> EclipseMapByNumber(TCatalogueQuery& q, int catNo, bool lunar,
                                                    const TEphemerisContext& ctx) {
  q.ClearSQL();
  q.AddLine(std::string("SELECT * FROM ") + (lunar ? "Table_14" : "Table_12") + " WHERE (CatNo = ?)",
            {std::int64_t{catNo}});
  return FromOpenQuery(q, lunar, ctx);
}

std::optional<TEclipseMapSource> EclipseMapByLunation(TCatalogueQuery& q, int lunation, bool lunar,
                                                      const TEphemerisContext& ctx) {
  q.ClearSQL();
  q.AddLine(std::string("SELECT * FROM ") + (lunar ? "Table_14 WHERE (LunaNum = ?)" : "Table_12 WHERE (k = ?)"),
            {std::int64_t{lunation}});
  return FromOpenQuery(q, lunar, ctx);
}

}  // namespace qv
