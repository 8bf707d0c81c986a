#pragma once
// A Delta T table loaded from a text file (see DeltaTTableFile.h): up to 6000 pairs of
// Julian day and Delta T, ascending in JD, interpolated linearly.
#include <array>
#include <cstdint>
#include <string>

#include "time/Numeric.h"

namespace qv {

inline constexpr std::int32_t kDeltaTTableCapacity = 6000;

// Outcome of LoadDeltaTTable, kept in TDeltaTTable::Error.
enum TDeltaTTableError : std::int32_t {
  dteNone = 0,
  dteFileNotFound = 1,
  dteSyntaxError = 2,
  dteTooMuchData = 3,
  dteOutOfRange = 4,      // neither a year in -3000..3000 nor a JD in 625000..2817000
  dteNotAscending = 5,
  dteDeltaTOutOfRange = 6,  // |Delta T| beyond any physical value (kMaxDeltaTSeconds)
  dteNoValues = 7,          // nothing but comments and blank lines
};

// One entry. Both are 32-bit floats, as in the stored layout: the JD is held to about a
// quarter of a day, which is the resolution of a table.
struct TDeltaTEntry {
  float JD = 0;      // Julian day (either time scale; the table does not tell them apart)
  float DeltaT = 0;  // seconds
};

// The one loaded table file. Empty at start (no values, not loaded, no file name).
struct TDeltaTTable {
  std::int32_t NumValues = 0;
  bool IsLoaded = false;
  std::string FileName;
  std::int32_t Error = dteNone;   // a TDeltaTTableError
  std::int32_t LineNumber = 0;    // lines read, the failing one included
  std::array<TDeltaTEntry, kDeltaTTableCapacity> Values{};
};

// Empties the table (values, flag, error, line count) and sets its file name.
void ClearDeltaTTable(TDeltaTTable& table, const std::string& fileName = {});

// True when the table can serve: loaded and holding at least one value.
bool HasDeltaTValues(const TDeltaTTable& table);

// True when the table can serve at `jd`: it holds values and jd lies between its first
// and its last entry. Beyond them a table says nothing (its end values held constant
// would be made up), so the model takes its other sources there.
bool DeltaTTableCovers(const TDeltaTTable& table, Extended jd);

// Delta T in days at a Julian day from the table's entries: linear interpolation between
// the neighbouring entries, constant beyond both ends (the first or last value, no
// extrapolation). The neighbours are found by bisection down to 10 entries, then a linear
// scan. A table without values gives the long-term parabola (DeltaTFormula).
Extended DeltaTFromTable(const TDeltaTTable& table, Extended jd);

}  // namespace qv
