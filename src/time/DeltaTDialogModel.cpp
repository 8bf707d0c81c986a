#include "time/DeltaTDialogModel.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <system_error>

#include "time/DeltaTDetermination.h"
#include "time/DeltaTInternalTable.h"

namespace qv {

TDeltaTDialogModel::TDeltaTDialogModel(TDeltaTModel& model, const std::filesystem::path& folder)
    : FModel(model), FFolder(folder), FOpeningFile(model.GetTable().FileName),
      FOpeningUseInternal(model.GetUseInternalDeltaTTable()) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::error_code typeError;
    if (entry.is_regular_file(typeError)) FFiles.push_back(entry.path().filename().string());
  }
  std::sort(FFiles.begin(), FFiles.end());
  const std::string loaded = std::filesystem::path(FOpeningFile).filename().string();
  for (std::size_t i = 0; i < FFiles.size(); ++i)
    if (!FOpeningFile.empty() && FFiles[i] == loaded) FCurrent = static_cast<int>(i);
}

std::string TDeltaTDialogModel::Load(const std::filesystem::path& file) {
  try {
    FModel.LoadDeltaTTable(file.string());
    FLastLoadFailed = false;
    return {};
  } catch (const std::exception& e) {
    FLastLoadFailed = true;
    return e.what();
  }
}

std::string TDeltaTDialogModel::Select(int index) {
  if (index < 0 || index >= static_cast<int>(FFiles.size())) return {};
  FCurrent = index;
  return Load(FFolder / FFiles[static_cast<std::size_t>(index)]);
}

std::string TDeltaTDialogModel::InternalTableCaption() const {
  return UseInternalDeltaTTableCaption(FModel);
}

bool TDeltaTDialogModel::Accept(std::string& message) {
  if (FCurrent >= 0) message = Select(FCurrent);
  return !FLastLoadFailed;
}

void TDeltaTDialogModel::Cancel() {
  FModel.SetUseInternalDeltaTTable(FOpeningUseInternal);
  if (FOpeningFile.empty()) {
    FModel.ClearDeltaTTable();
    return;
  }
  // The file loaded before; should it have gone meanwhile, the model keeps no table.
  if (!Load(FOpeningFile).empty()) FModel.ClearDeltaTTable();
}

std::string TDeltaTDialogModel::InternalTableNote() {
  const auto seconds = [](std::int32_t year) {
    return kObservedDeltaTValues[static_cast<std::size_t>(year - kObservedDeltaTFirstYear)] / 100.0;
  };
  const std::int32_t last = kObservedDeltaTLastYear;
  const auto blendEnd = last + static_cast<std::int32_t>(kDeltaTBlendYears);
  char text[480];
  std::snprintf(text, sizeof text,
                "Internal table from 1962 to %d: observed TT - UT1 of January 1 (the Astronomical "
                "Almanac to 1973,\nthen the U.S. Naval Observatory from the IERS Earth orientation "
                "parameters). After %d: the %d value (%.2f s)\nand slope (%+.2f s a year), blended "
                "into the parabola 102 + 102 t + 25.3 t^2 s, t = (year - 2000)/100, which it meets "
                "in %d.",
                last, last, last, seconds(last), seconds(last) - seconds(last - 1), blendEnd);
  return text;
}

}  // namespace qv
