#include "time/DeltaTModel.h"

#include "time/Calendars.h"
#include "time/DeltaTFormula.h"
#include "time/DeltaTTableFile.h"

namespace qv {

TDeltaTModel::TDeltaTModel() : FInternalTable(BuiltInDeltaTTable()) {}

const TDeltaTModel& BuiltInDeltaTModel() {
  static const TDeltaTModel model;
  return model;
}

bool TDeltaTModel::Initialize(const std::filesystem::path& programFolder) {
  FUseInternalDeltaTTable = true;
  qv::ClearDeltaTTable(FTable);
  FInternalTable = BuiltInDeltaTTable();
  return ReplaceInternalDeltaTTable(FInternalTable, programFolder / kDeltaTReplacementFileName);
}

std::int32_t TDeltaTModel::LoadDeltaTTable(const std::string& fileName) {
  return qv::LoadDeltaTTable(FTable, fileName);
}

void TDeltaTModel::ClearDeltaTTable() { qv::ClearDeltaTTable(FTable); }

TDeltaTSource TDeltaTModel::SourceAt(Extended jd, Extended y) const {
  if (y >= kInternalDeltaTFirstYear && FUseInternalDeltaTTable) {
    return y > kObservedDeltaTLastYear ? dtsExtrapolated : dtsInternalTable;
  }
  // A table file serves between its first and its last entry only.
  return DeltaTTableCovers(FTable, jd) ? dtsTableFile : dtsFormula;
}

TDeltaTSource TDeltaTModel::GetSource(Extended jd) const { return SourceAt(jd, JDToEpoch(jd)); }

Extended TDeltaTModel::ComputeDeltaT(Extended jd) const {
  const Extended y = JDToEpoch(jd);
  switch (SourceAt(jd, y)) {
    case dtsInternalTable:
    case dtsExtrapolated: return DeltaTFromInternalTableSeconds(FInternalTable, y) / 86400.0L;
    case dtsTableFile: return qv::DeltaTFromTable(FTable, jd);
    case dtsFormula: break;
  }
  return DeltaTFormulaSeconds(y) / 86400.0L;
}

Extended TDeltaTModel::ConvertTDToUT(Extended jdTD) const { return jdTD - ComputeDeltaT(jdTD); }
Extended TDeltaTModel::ConvertUTToTD(Extended jdUT) const { return jdUT + ComputeDeltaT(jdUT); }

Extended TDeltaTModel::DeltaTFromTable(Extended jd) const { return qv::DeltaTFromTable(FTable, jd); }

Extended TDeltaTModel::DeltaTFromInternalTable(Extended jd) const {
  return qv::DeltaTFromInternalTable(FInternalTable, jd);
}

Extended TDeltaTModel::DeltaTFormula(Extended jd) { return qv::DeltaTFormula(jd); }

}  // namespace qv
