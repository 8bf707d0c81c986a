#pragma once
// Generator of the geocentric phase of the transits of Mercury and Venus (ttGT): one row
// per catalogued transit of the chosen planet (Table_13) with the four contacts and
// their position angles, the least angular distance and the semidiameters, computed by
// TTransitElements::CalcGeocentricPhase.
#include "tables/TableGenerator.h"

namespace qv {

class TGeocentricTransitGenerator : public TTableGenerator {
 public:
  // 14 columns: "Date", the groups "Ingress, exterior", "Ingress, interior", "Least ang.
  // distance", "Egress, interior", "Egress, exterior", "Semidiameters [\"]" and "Series".
  void WriteHeader(TTableEngine& engine) override;
  // Body := Mercury unless it is Mercury or Venus. A row for every catalogued transit,
  // with or without contacts (" - " where a contact does not occur); instants in UT
  // when the time scale is UT.
  void Generate(TTableEngine& engine) override;
};

}  // namespace qv
