#pragma once
// Generator of the canon of solar eclipses (tt5MCSE): one row per catalogued solar
// eclipse of Table_08 (Espenak & Meeus, Five Millennium Canon of Solar Eclipses) with its
// instant, Delta T, lunation, Saros series, type, magnitude, gamma, place of greatest
// eclipse, the Sun's azimuth and altitude there, path width, central duration and remark.
// The eclipse filter restricts the rows through the SQL text.
#include "tables/TableGenerator.h"

namespace qv {

class TSolarEclipseCanonGenerator : public TTableGenerator {
 public:
  // 13 grid columns: "No." .. "Gamma", the group "Greatest eclipse" ("Location",
  // "Sun (az,alt)", "Path width", "Cen. dur") and "Remark".
  void WriteHeader(TTableEngine& engine) override;
  // Data columns 0..13 (ID 8..11 latitude, longitude, Sun's altitude and azimuth are
  // combined into grid columns 8 and 9; ID 12, 13 are grid columns 10, 11; the remark
  // in grid column 12 comes from the type of ID 5). Body := Sun, Equinox := of date.
  void Generate(TTableEngine& engine) override;
};

}  // namespace qv
