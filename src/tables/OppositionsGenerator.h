#pragma once
// Generator of the table of conjunctions, oppositions and stations of Mars to Neptune
// (ttConjunctionsAndOppositions): one row per synodic cycle from catalogue Table_10,
// every value a catalogue value. Uranus and Neptune have no station columns.
#include <cstdint>

#include "tables/TableGenerator.h"

namespace qv {

class TOppositionsGenerator : public TTableGenerator {
 public:
  // 28 columns (20 for Uranus and Neptune): conjunction, furthest to Earth,
  // opposition, nearest to Earth, and for Mars, Jupiter and Saturn the two stations.
  void WriteHeader(TTableEngine& engine) override;
  // Rows of JDStart <= JDC <= JDStop; a body other than Mars .. Neptune becomes Mars;
  // Equinox := of date. (The engine has raised the start to 1700 for Uranus and
  // Neptune.)
  void Generate(TTableEngine& engine) override;

  // Mars, Jupiter and Saturn have station columns.
  static bool HasStations(std::uint8_t body);
};

}  // namespace qv
