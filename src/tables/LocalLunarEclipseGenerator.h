#pragma once
// Generator of the local circumstances of lunar eclipses (ttLE): for each eclipse of
// Table_14 the seven phase instants (UT) and the Moon's altitude at each for the observer
// of the settings (TLunarEclipse::LocalCirumstances), with the catalogued magnitudes,
// type and durations.
#include "tables/TableGenerator.h"

namespace qv {

class TLocalLunarEclipseGenerator : public TTableGenerator {
 public:
  // 24 columns: "Date" .. "Eclipse type", the seven phase groups ("Time", "Moon alt.")
  // and "Duration"; header row 0 is 33 pixels high (row 1 too with decimal angles).
  void WriteHeader(TTableEngine& engine) override;
  // A row for each eclipse with the Moon above the horizon at one of its phase instants;
  // with the filter on, also the catalogued umbral magnitude at or above the filter's
  // limit and the first letter of the type code in the selected types. The filter's
  // Saros list restricts the SQL text. Time scale := UT, Body := Moon, Equinox := of date.
  void Generate(TTableEngine& engine) override;
};

}  // namespace qv
