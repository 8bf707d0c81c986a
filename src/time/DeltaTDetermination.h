#pragma once
// Texts that tell the user where a table's Delta T comes from: the "delta T
// determination" line of the status bar and of printed headers, and the caption of the
// internal-table switch.
#include <cstdint>
#include <string>

#include "time/DeltaTModel.h"
#include "time/Numeric.h"

namespace qv {

// JD of 1620 January 1, 0:00, from which the built-in table serves.
inline constexpr Extended kInternalDeltaTStartJD = 2312752.5L;

// Sources of Delta T for a table over jdStart..jdEnd shown in timeScale (0 = TD, 1 = UT):
//   TD: empty (no conversion takes place);
//   UT: the name (without folder) of the table file; but when the internal table is
//       switched on and jdEnd is at or after 1620 January 1, "internal" if jdStart is
//       too, else the file name followed by " / internal".
std::string DeltaTDeterminationText(const TDeltaTModel& model, std::int32_t timeScale,
                                    Extended jdStart, Extended jdEnd);

// Caption of the internal-table switch, with the version of the built-in table:
// "from 1620 to 2026 use the internal delta T table (v2010/1, observed 2021-2026)".
std::string UseInternalDeltaTTableCaption(const TDeltaTModel& model);

}  // namespace qv
