#pragma once
// The map of one catalogued eclipse: its record read from the catalogue (the Besselian
// elements of Table_12, or the Moon polynomials of Table_14) and the map computed from
// it, kept together so that the local circumstances of any place on the map come from
// the same record.
#include <optional>

#include "eclipses/BesselSE.h"
#include "eclipses/LunarEclipses.h"
#include "maps/EclipseMap.h"

namespace qv {

class TCatalogueQuery;
class TDeltaTModel;
class TEphemerisContext;

struct TEclipseMapSource {
  std::optional<TBesselianElements> Solar;
  std::optional<TLunarEclipse> Lunar;
  TEclipseMap Map;
};

// The eclipse with catalogue number catNo (Table_12, or Table_14 when lunar); nothing
// when the catalogue has no such record. Catalogue errors propagate.
std::optional<TEclipseMapSource> EclipseMapByNumber(TCatalogueQuery& query, int catNo, bool lunar,
                                                    const TEphemerisContext& ctx);

// The eclipse of a lunation (Table_12 "k", Table_14 "LunaNum"): the number that the
// canons and the local eclipse tables all show in their rows.
std::optional<TEclipseMapSource> EclipseMapByLunation(TCatalogueQuery& query, int lunation, bool lunar,
                                                      const TEphemerisContext& ctx);

}  // namespace qv
