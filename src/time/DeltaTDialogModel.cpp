#include "time/DeltaTDialogModel.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "time/DeltaTDetermination.h"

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

}  // namespace qv
