#pragma once
// Generator of the table of equinoxes and solstices (ttEquinoxesAndSolstices): one
// row per year from catalogue Table_05 with the general precession of the year to
// J2000.0, the length of the tropical year, the four instants and the durations of
// the four seasons.
#include "tables/TableGenerator.h"

namespace qv {

class TSeasonsGenerator : public TTableGenerator {
 public:
  // 11 columns: "Year", "Precession\rto J2000", "Length of\rtropical year\r(SE-SE)",
  // then a group of date and duration for each of the four seasons.
  void WriteHeader(TTableEngine& engine) override;
  // Reads the years from the rounded decimal year of JDStart to that of JDStop
  // (halves to even); Body := Sun, Equinox := of date. Every data cell right-aligned.
  void Generate(TTableEngine& engine) override;
};

}  // namespace qv
