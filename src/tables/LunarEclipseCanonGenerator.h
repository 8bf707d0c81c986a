#pragma once
// Generator of the canon of lunar eclipses (tt5MCLE): one row per catalogued lunar
// eclipse of Table_09 (Espenak & Meeus, Five Millennium Canon of Lunar Eclipses) with its
// instant, Delta T, lunation, Saros series, type, gamma, penumbral and umbral magnitudes,
// the durations of the three phases, the place where the Moon is in the zenith at
// greatest eclipse and a remark. The eclipse filter restricts the rows through the SQL.
#include "tables/TableGenerator.h"

namespace qv {

class TLunarEclipseCanonGenerator : public TTableGenerator {
 public:
  // 14 grid columns: "No." .. "Gamma", the groups "Magnitude" (penumbral, umbral) and
  // "Duration" (penumbral, partial, total), "Gr. ecl. in zenith" and "Remark".
  void WriteHeader(TTableEngine& engine) override;
  // Data columns 0..14: IDs 12 and 13 (latitude, longitude) make grid column 12, the
  // remark in grid column 13 comes from the type of ID 5, and the QSE index (ID 14) has
  // no grid column. Body := Moon, Equinox := of date.
  void Generate(TTableEngine& engine) override;
};

}  // namespace qv
