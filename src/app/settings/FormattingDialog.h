#pragma once
// "Formatting": how instants, angles, right ascensions, time spans and the Moon's
// distance are shown.
#include <QDialog>

#include "tables/SettingsDialogModels.h"

class QButtonGroup;
class QGroupBox;

namespace qv::app {

class FormattingDialog : public QDialog {
  Q_OBJECT

 public:
  FormattingDialog(const TTableSettings& settings, QWidget* parent = nullptr);

  // After OK: the five formats.
  TFormattingDialogModel Model() const;
  QButtonGroup* Group(int index) const { return FGroups[index]; }
  QGroupBox* RightAscensionBox() const { return FRABox; }

 private:
  QButtonGroup* FGroups[5] = {};
  QGroupBox* FRABox = nullptr;
  TFormattingDialogModel FInitial;
};

}  // namespace qv::app
