#pragma once
// "Rise and set": the altitude of rise and set (geometrical horizon, horizon dip, or a
// critical apparent altitude) and the critical altitude of each of nine bodies.
#include <QDialog>
#include <array>

#include "tables/SettingsDialogModels.h"

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace qv::app {

class RiseSetDialog : public QDialog {
  Q_OBJECT

 public:
  RiseSetDialog(const TTableSettings& settings, QWidget* parent = nullptr);

  const TRiseSetDialogModel& Model() const { return FModel; }
  QLineEdit* Field(int i) const { return FFields[static_cast<std::size_t>(i)]; }
  QButtonGroup* Modes() const { return FModes; }

  void accept() override;

 private:
  bool ReadField(int i);
  void EnableFields();

  TRiseSetDialogModel FModel;
  QButtonGroup* FModes;
  std::array<QLabel*, TRiseSetDialogModel::kFieldCount> FLabels{};
  std::array<QLineEdit*, TRiseSetDialogModel::kFieldCount> FFields{};
};

}  // namespace qv::app
