#pragma once
// Delta T (TD - UT) of the running program: the one Delta T model every part of the
// program converts with (dates, the ephemeris engine's observer frames, eclipse and
// transit circumstances, tables). The model and its sources are described in
// DeltaTModel.h; all values are in days.
//
// The program's model is the only state of the date routines: it is set up once at
// start (InitializeDeltaT), changed by the Delta T settings (table file, internal-table
// switch) and read everywhere else. Like the ephemeris engine it is not re-entrant: use
// it from the program's one thread, or hand a TDeltaTModel of its own to other code.
#include <cstdint>
#include <filesystem>
#include <string>

#include "time/DeltaTModel.h"

namespace qv {

// The program's Delta T model.
TDeltaTModel& ProgramDeltaTModel();

// Start-up of the program's model: switch on, no table file, built-in table, then
// "deltaT.dat" of the program folder when present. Returns true when it replaced the
// built-in table.
bool InitializeDeltaT(const std::filesystem::path& programFolder);

// Delta T in days at a Julian day (either time scale, taken as given). Never fails.
Extended ComputeDeltaT(Extended jd);
// jdTD - ComputeDeltaT(jdTD).
Extended ConvertTDToUT(Extended jdTD);
// jdUT + ComputeDeltaT(jdUT).
Extended ConvertUTToTD(Extended jdUT);

// The sources of the program's model alone, JD in, days out.
Extended DeltaTFromTable(Extended jd);
Extended DeltaTFromInternalTable(Extended jd);

// Loads a table file into the program's model (raises EDeltaTTableError, see
// DeltaTTableFile.h, and leaves no table loaded when the file is refused).
std::int32_t LoadDeltaTTable(const std::string& fileName);

// The internal-table switch of the program's model (default true).
bool GetUseInternalDeltaTTable();
void SetUseInternalDeltaTTable(bool value);

}  // namespace qv
