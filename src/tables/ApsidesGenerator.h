#pragma once
// Generator of the apsides and nodes table (ttPeriapsisAndApoapsis): the passages of
// a planet, the Earth or the Moon through perihelion (perigee) and aphelion (apogee)
// and, except for the Earth, through the ascending and descending nodes, from
// catalogue Table_04. One row per perihelion; the aphelion that follows it shares the
// row and the nodes go into the row of the perihelion they follow.
#include <cstdint>

#include "tables/TableGenerator.h"

namespace qv {

class TApsidesGenerator : public TTableGenerator {
 public:
  // 18 columns (9 for the Earth): perihelion, aphelion (date, two angles, distance),
  // anomalistic period, ascending and descending node, draconic period; the Moon's
  // captions speak of perigee, apogee and months.
  void WriteHeader(TTableEngine& engine) override;
  // A body outside {Mercury, Venus, Mars .. Neptune, Moon, Earth} becomes the Earth.
  void Generate(TTableEngine& engine) override;

  // Time precision of the instant and period columns of a body: Saturn, Uranus,
  // Neptune 0 (date only); Mars, Jupiter 1 (date and hour); Mercury, Venus, Earth 2
  // (hours and minutes); Moon 3 (seconds).
  static int TimePrecision(std::uint8_t body);
};

}  // namespace qv
