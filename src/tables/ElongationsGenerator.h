#pragma once
// Generator of the table of conjunctions, greatest elongations and stations of
// Mercury and Venus (ttConjunctionsAndElongations): one row per synodic cycle from
// catalogue Table_11, every value a catalogue value.
#include "tables/TableGenerator.h"

namespace qv {

class TElongationsGenerator : public TTableGenerator {
 public:
  // 38 columns in eight groups: superior conjunction, furthest to Earth, inferior
  // conjunction, nearest to Earth, greatest eastern and western elongation, first
  // and second station.
  void WriteHeader(TTableEngine& engine) override;
  // Rows of JDStart <= JDSup <= JDStop; a body other than Mercury or Venus becomes
  // Venus; Equinox := of date.
  void Generate(TTableEngine& engine) override;
};

}  // namespace qv
