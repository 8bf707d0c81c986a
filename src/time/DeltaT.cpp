#include "time/DeltaT.h"

namespace qv {

TDeltaTModel& ProgramDeltaTModel() {
  static TDeltaTModel model;
  return model;
}

bool InitializeDeltaT(const std::filesystem::path& programFolder) {
  return ProgramDeltaTModel().Initialize(programFolder);
}

Extended ComputeDeltaT(Extended jd) { return ProgramDeltaTModel().ComputeDeltaT(jd); }
Extended ConvertTDToUT(Extended jdTD) { return ProgramDeltaTModel().ConvertTDToUT(jdTD); }
Extended ConvertUTToTD(Extended jdUT) { return ProgramDeltaTModel().ConvertUTToTD(jdUT); }

Extended DeltaTFromTable(Extended jd) { return ProgramDeltaTModel().DeltaTFromTable(jd); }
Extended DeltaTFromInternalTable(Extended jd) { return ProgramDeltaTModel().DeltaTFromInternalTable(jd); }

std::int32_t LoadDeltaTTable(const std::string& fileName) {
  return ProgramDeltaTModel().LoadDeltaTTable(fileName);
}

bool GetUseInternalDeltaTTable() { return ProgramDeltaTModel().GetUseInternalDeltaTTable(); }
void SetUseInternalDeltaTTable(bool value) { ProgramDeltaTModel().SetUseInternalDeltaTTable(value); }

}  // namespace qv
