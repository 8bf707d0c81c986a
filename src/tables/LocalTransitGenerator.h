#pragma once
// Generator of the local circumstances of the transits of Mercury and Venus (ttTT): for
// each transit of the chosen planet in Table_13 the contacts and the least angular
// distance as the observer of the settings sees them, with the Sun's altitude at each
// (TTransitElements::LocalCircumstances). Instants in UT.
#include "tables/TableGenerator.h"

namespace qv {

class TLocalTransitGenerator : public TTableGenerator {
 public:
  // 16 columns: "Date", "delta T", the groups "Ingress, exterior" .. "Egress, exterior",
  // "Semidiameters [\"]" and "Series".
  void WriteHeader(TTableEngine& engine) override;
  // A row exactly for the transits that touch the Sun's disc at the site with the Sun
  // above the horizon at one of the five instants. Body := Mercury unless it is Mercury
  // or Venus; time scale := UT. The eclipse filter does not apply.
  void Generate(TTableEngine& engine) override;
};

}  // namespace qv
