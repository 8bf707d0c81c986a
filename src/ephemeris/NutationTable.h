#pragma once
// The IAU 1980 nutation series without its leading term (Seidelmann 1982; Explanatory
// Supplement 1992, table 3.222.1). Generated at build time by tools/gen_moon_tables.py
// from src/ephemeris/data/nutation_iau1980.txt.

namespace qv {

// Rows: multipliers of l, l', F, D, Omega; longitude coefficient, its rate; obliquity
// coefficient, its rate. Units 0.0001", rates per T10 (1000 Julian years).
extern const int kNutationIAU1980[105][9];

}  // namespace qv
