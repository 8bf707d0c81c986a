#pragma once
// Generator of the local circumstances of solar eclipses (ttSE): for each eclipse of
// Table_12 the contacts, the maximum, the Sun's altitudes, the local magnitude and type
// and the durations that the observer of the settings sees, by the Besselian elements
// (TBesselianElements::LocalCircumstances). Instants in UT.
#include "tables/TableGenerator.h"

namespace qv {

class TLocalSolarEclipseGenerator : public TTableGenerator {
 public:
  // 18 columns: "Date", "Lunation", "Saros", "delta T", "Mag.", "Eclipse type", the
  // groups "1st contact" .. "4th contact" ("Time", "Sun alt.") and "Duration"; header
  // row 1 is 33 pixels high.
  void WriteHeader(TTableEngine& engine) override;
  // A row for each eclipse seen from the site: the Sun at or above the horizon (true
  // altitude) at the first contact, the maximum or the last contact, and a local
  // magnitude above 0. With the filter on, also the local type in the selected types
  // and the local magnitude at or above the filter's limit; its Saros list restricts
  // the SQL text. Time scale := UT, Body := Sun, Equinox := of date.
  void Generate(TTableEngine& engine) override;
};

}  // namespace qv
