#pragma once
// "Run in Tessivo": the kind of event, one event or all of them, and for one event the
// starting time, the step size and the steps ahead and back.
#include <QDialog>

#include "bridge/RunInVXDialogModel.h"

class QButtonGroup;
class QComboBox;
class QSpinBox;

namespace qv::app {

class RunInVXDialog : public QDialog {
  Q_OBJECT

 public:
  RunInVXDialog(TRunInVXDlgModel& model, QWidget* parent = nullptr);

  QComboBox* EventBox() const { return FEvent; }
  QComboBox* StartBox() const { return FStart; }
  QButtonGroup* ModeGroup() const { return FMode; }

  void accept() override;

 private:
  void FillStartTimes();
  void EnableTimeControl();

  TRunInVXDlgModel& FModel;
  QComboBox* FEvent;
  QButtonGroup* FMode;
  QComboBox* FStart;
  QComboBox* FStepSize;
  QSpinBox* FStepsA;
  QSpinBox* FStepsB;
};

}  // namespace qv::app
