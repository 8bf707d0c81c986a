#pragma once
// The Delta T model (Delta T = TD - UT): three sources chosen by the decimal year y of
// the instant:
//   1. y >= 1620 and UseInternalDeltaTTable: the built-in table with its observed years
//      through 2026 (after 2026 their trend, blended into the long-term parabola over a
//      century: DeltaTFromInternalTableSeconds);
//   2. otherwise, when a table file is loaded and the instant lies between its first and
//      its last entry: that table;
//   3. otherwise the long-term parabolas (DeltaTFormula).
// With the defaults a loaded file therefore serves only its years before 1620; with the
// switch off it serves all its years. Without a file there is a step at 1620 (79.7 s by the
// parabola, 124.0 s by the table).
//
// All Delta T values leave the model in days. A Julian day's time scale is not
// distinguished: Delta T is taken at the JD as given (no iteration).
#include <cstdint>
#include <filesystem>
#include <string>

#include "time/DeltaTInternalTable.h"
#include "time/DeltaTTable.h"
#include "time/Numeric.h"

namespace qv {

// Which source gives Delta T at an instant.
enum TDeltaTSource : std::int32_t {
  dtsInternalTable = 0,  // built-in table, 1620..2026
  dtsExtrapolated = 1,   // built-in table's continuation after 2026
  dtsTableFile = 2,      // the loaded table file
  dtsFormula = 3,        // long-term parabolas
};

class TDeltaTModel {
public:
  // The start-up state without a replacement file: switch on, no table file loaded,
  // built-in table from the program's constants.
  TDeltaTModel();

  // Start-up: the state of the constructor, then the built-in table is replaced by
  // "deltaT.dat" of programFolder when that file carries the same header (silently
  // ignored otherwise). Returns true when the replacement was taken.
  bool Initialize(const std::filesystem::path& programFolder);

  bool GetUseInternalDeltaTTable() const { return FUseInternalDeltaTTable; }
  void SetUseInternalDeltaTTable(bool value) { FUseInternalDeltaTTable = value; }

  const TDeltaTTable& GetTable() const { return FTable; }
  const TInternalDeltaTTable& GetInternalTable() const { return FInternalTable; }

  // Loads a table file (see LoadDeltaTTable in DeltaTTableFile.h): raises
  // EDeltaTTableError and leaves no table loaded when the file is refused.
  std::int32_t LoadDeltaTTable(const std::string& fileName);
  // Forgets the loaded table file (and its name).
  void ClearDeltaTTable();

  // Delta T in days at a Julian day; never fails.
  Extended ComputeDeltaT(Extended jd) const;
  // The source ComputeDeltaT takes for that Julian day.
  TDeltaTSource GetSource(Extended jd) const;

  // jdTD - ComputeDeltaT(jdTD) and jdUT + ComputeDeltaT(jdUT). Without iteration, so
  // ConvertUTToTD(ConvertTDToUT(x)) differs from x by the change of Delta T over Delta T
  // itself (below a millisecond in modern times).
  Extended ConvertTDToUT(Extended jdTD) const;
  Extended ConvertUTToTD(Extended jdUT) const;

  // The three sources alone, JD in, days out.
  Extended DeltaTFromTable(Extended jd) const;
  Extended DeltaTFromInternalTable(Extended jd) const;
  static Extended DeltaTFormula(Extended jd);

private:
  // The source at `jd`, whose decimal year is `y`.
  TDeltaTSource SourceAt(Extended jd, Extended y) const;

  bool FUseInternalDeltaTTable = true;
  TDeltaTTable FTable;
  TInternalDeltaTTable FInternalTable;
};

// A model in the start-up state of the constructor (built-in table, no table file),
// made once and never changed: for computations that are handed no model of their own.
const TDeltaTModel& BuiltInDeltaTModel();

}  // namespace qv
