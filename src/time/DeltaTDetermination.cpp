#include "time/DeltaTDetermination.h"

#include <filesystem>

namespace qv {

namespace {
constexpr std::int32_t kTableInTD = 0;  // time scale of a table shown in Dynamical Time
}  // namespace

std::string DeltaTDeterminationText(const TDeltaTModel& model, std::int32_t timeScale,
                                    Extended jdStart, Extended jdEnd) {
  if (timeScale == kTableInTD) return {};
  const std::string fileName = std::filesystem::path(model.GetTable().FileName).filename().string();
  if (model.GetUseInternalDeltaTTable() && jdEnd >= kInternalDeltaTStartJD) {
    if (jdStart >= kInternalDeltaTStartJD) return "internal";
    return fileName + " / internal";
  }
  return fileName;
}

std::string UseInternalDeltaTTableCaption(const TDeltaTModel& model) {
  // The table's version covers its years up to kInternalDeltaTLastYear; the observed
  // years after them come with the program, so the caption names both.
  return "from 1620 to " + std::to_string(kObservedDeltaTLastYear) + " use the internal delta T table (v" +
         InternalDeltaTVersionText(model.GetInternalTable()) + ", observed " +
         std::to_string(kObservedDeltaTFirstYear) + "-" + std::to_string(kObservedDeltaTLastYear) + ")";
}

}  // namespace qv
