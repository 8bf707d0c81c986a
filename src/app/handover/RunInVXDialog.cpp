/*
 * Builds the dialog's controls from a TRunInVXDlgModel and keeps the model in step with them. The
 * event kind, the single/all mode, the starting times, the editable step size and the two step
 * counts are filled from the model when the dialog is made. Choosing another event kind writes its
 * index to the model and refills the starting times from it. Clicking a mode writes it to the
 * model and enables or disables the four time controls by the model's answer. Only accept writes
 * the starting time, step size and step counts, so Cancel keeps those, though event kind and mode
 * changes are already in the model.
 */
#include "app/handover/RunInVXDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qv::app {

RunInVXDialog::RunInVXDialog(TRunInVXDlgModel& model, QWidget* parent) : QDialog(parent), FModel(model) {
  setObjectName(QStringLiteral("runInVXDialog"));
  setWindowTitle(tr("Run in Tessivo"));
  FEvent = new QComboBox(this);
  for (const std::string& caption : FModel.EventCaptions()) FEvent->addItem(QString::fromStdString(caption));
  FEvent->setCurrentIndex(FModel.GetSelSeriesIdx());
  auto* modeBox = new QGroupBox(tr("Mode"), this);
  auto* modeLayout = new QHBoxLayout(modeBox);
  FMode = new QButtonGroup(this);
  auto* single = new QRadioButton(tr("Single event"), modeBox);
  auto* all = new QRadioButton(tr("All events in list"), modeBox);
  // The ids 0 and 1 are the values exchanged with the model's event mode, so the model's mode
  // picks the checked button below and checkedId hands it back on accept.
  FMode->addButton(single, 0);
  FMode->addButton(all, 1);
  modeLayout->addWidget(single);
  modeLayout->addWidget(all);
  FMode->button(FModel.GetEventMode())->setChecked(true);
  FStart = new QComboBox(this);
  FStart->setMinimumContentsLength(22);
  FStepSize = new QComboBox(this);
  FStepSize->setEditable(true);
  for (const std::string& item : TRunInVXDlgModel::StepSizeItems()) FStepSize->addItem(QString::fromStdString(item));
  FStepSize->setCurrentText(QString::fromStdString(FModel.StepSize));
  FStepsA = new QSpinBox(this);
  FStepsB = new QSpinBox(this);
  for (QSpinBox* steps : {FStepsA, FStepsB}) steps->setRange(0, 100000);
  FStepsA->setValue(FModel.StepsA);
  FStepsB->setValue(FModel.StepsB);
  // The signal connections come later, so setting the initial event index above fired nothing into
  // the model and the first fill of starting times has to be made here.
  FillStartTimes();

  auto* form = new QFormLayout;
  form->addRow(tr("Kind of event"), FEvent);
  form->addRow(modeBox);
  form->addRow(tr("Starting time"), FStart);
  form->addRow(tr("Step size"), FStepSize);
  form->addRow(tr("Steps ahead"), FStepsA);
  form->addRow(tr("Steps back"), FStepsB);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // Connected only after the controls hold the model's values, so building the dialog writes
  // nothing back into the model.
  connect(FEvent, &QComboBox::currentIndexChanged, this, [this](int index) {
    FModel.SetSelSeriesIdx(index);
    FillStartTimes();
  });
  connect(FMode, &QButtonGroup::idClicked, this, [this](int id) {
    FModel.SetEventMode(id);
    EnableTimeControl();
  });
  EnableTimeControl();
  // Without a kind of event there is nothing to hand over.
  buttons->button(QDialogButtonBox::Ok)->setEnabled(FModel.SeriesCount() > 0);
}

void RunInVXDialog::FillStartTimes() {
  // The list is rebuilt from the model after a new event kind was set in it, and the model's own
  // start index is selected, not the one shown before.
  FStart->clear();
  for (const std::string& text : FModel.StartTimes()) FStart->addItem(QString::fromStdString(text));
  FStart->setCurrentIndex(FModel.GetStartIndex());
}

void RunInVXDialog::EnableTimeControl() {
  const bool on = FModel.TimeControlEnabled();
  for (QWidget* w : std::initializer_list<QWidget*>{FStart, FStepSize, FStepsA, FStepsB}) w->setEnabled(on);
}

void RunInVXDialog::accept() {
  FModel.SetStartIndex(FStart->currentIndex());
  // The step size box is editable, so whatever text the user typed is stored, with surrounding
  // spaces removed.
  FModel.StepSize = FStepSize->currentText().trimmed().toStdString();
  FModel.StepsA = FStepsA->value();
  FModel.StepsB = FStepsB->value();
  FModel.SetEventMode(FMode->checkedId());
  QDialog::accept();
}

}  // namespace qv::app
