#pragma once
// "Eclipse filter": "Filtered", the Saros numbers, the eclipse types of the table and
// the lowest magnitude; the edits are checked when they are left and on OK.
#include <QDialog>

#include "tables/EclipseFilter.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace qv::app {

class EclipseFilterDialog : public QDialog {
  Q_OBJECT

 public:
  // `mode`: 0 solar canon, 1 lunar canon, 2 local solar, 3 local lunar eclipses.
  EclipseFilterDialog(int mode, const TEclipseFilterInfo& filter, QWidget* parent = nullptr);

  // After OK: the filter the dialog holds.
  const TEclipseFilterInfo& Filter() const { return FModel.GetEclipseFilter(); }
  QCheckBox* FilteredBox() const { return FFiltered; }
  QLineEdit* SarosField() const { return FSaros; }
  QLineEdit* MagnitudeField() const { return FMagnitude; }
  QListWidget* TypeList() const { return FTypes; }

  // The filter dialog's mode for a table type (-1 for types without a filter).
  static int ModeOfTableType(TTableType type);

  void accept() override;

 private:
  void Load();
  void EnableControls();
  void TakeTypes();

  TEclipseFilterDlg FModel;
  QCheckBox* FFiltered;
  QLabel* FSarosLabel;
  QLineEdit* FSaros;
  QLabel* FTypesLabel;
  QListWidget* FTypes;
  QLabel* FMagnitudeLabel;
  QLineEdit* FMagnitude;
};

}  // namespace qv::app
