#pragma once
// Generator of the table of lunar phases (ttLunarPhases): one row per lunation with
// its new moon and full moon (instant, geocentric position of date, distance) and the
// synodic month, from catalogue Table_06.
#include "tables/TableGenerator.h"

namespace qv {

class TLunarPhasesGenerator : public TTableGenerator {
 public:
  // 10 columns: "Lunation", "New Moon" (date, two angles, distance), "Full Moon"
  // (the same), "Synodic\r\nperiod".
  void WriteHeader(TTableEngine& engine) override;
  // Reads the phases with JDStart <= JD <= JDStop from the first new moon on; row i
  // shows the i-th new moon and the i-th full moon (rows = the smaller count). Body :=
  // Moon, Equinox := of date.
  void Generate(TTableEngine& engine) override;
};

}  // namespace qv
