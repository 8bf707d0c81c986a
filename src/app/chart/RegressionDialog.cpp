/*
 * Builds the regression-curve dialog: a show box, a three-item degree list, epoch and unit lists
 * filled from kRegressionEpochs and kRegressionUnits, and a colour chooser, all set from the given
 * TRegressionInfo. UpdateEnabled rereads the show box and degree whenever either changes and
 * enables the groups as RegressionDialogState decides. Result starts from a copy of the input and
 * overwrites only what the dialog edits, so every other field passes through unchanged.
 */
#include "app/chart/RegressionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/settings/ColorChooser.h"
#include "chart/ChartDialogModels.h"

namespace qv::app {

RegressionDialog::RegressionDialog(const TRegressionInfo& info, QWidget* parent) : QDialog(parent), FInfo(info) {
  setWindowTitle(tr("Regression curve"));
  setObjectName(QStringLiteral("regressionDialog"));
  FShow = new QCheckBox(tr("Show regression curve"), this);
  FShow->setChecked(info.ShowRegressionLine);
  FDegree = new QComboBox(this);
  FDegree->addItems({tr("0 - mean value (constant)"), tr("1 - linear regression (Y=ax+b)"),
                     tr("2 - quadratic regression (Y=ax\"+bx+c)")});
  // Orders outside 0..2 show the nearest of the three items.
  FDegree->setCurrentIndex(std::clamp(info.Order, 0, 2));
  FEpoch = new QComboBox(this);
  for (const TEpochChoice& e : kRegressionEpochs) FEpoch->addItem(QString::fromLatin1(e.Caption));
  // A stored epoch not in the list leaves no item selected (−1), and Result then keeps the stored
  // epoch.
  FEpoch->setCurrentIndex(RegressionEpochItem(info.Epoch).value_or(-1));
  FUnit = new QComboBox(this);
  for (const TUnitChoice& u : kRegressionUnits) FUnit->addItem(QString::fromLatin1(u.Caption));
  FUnit->setCurrentIndex(RegressionUnitItem(info.UnitOfTime).value_or(-1));
  FColor = new ColorChooser(info.LineColor, this);

  auto* form = new QFormLayout;
  FDegreeLabel = new QLabel(tr("&Degree"), this);
  // The buddy lets the label's & mnemonic move focus to its field.
  FDegreeLabel->setBuddy(FDegree);
  FEpochLabel = new QLabel(tr("Reference &epoch:"), this);
  FEpochLabel->setBuddy(FEpoch);
  FUnitLabel = new QLabel(tr("&Unit of time:"), this);
  FUnitLabel->setBuddy(FUnit);
  FColorLabel = new QLabel(tr("Regression curve &color"), this);
  FColorLabel->setBuddy(FColor);
  form->addRow(FDegreeLabel, FDegree);
  form->addRow(FEpochLabel, FEpoch);
  form->addRow(FUnitLabel, FUnit);
  form->addRow(FColorLabel, FColor);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FShow);
  layout->addLayout(form);
  layout->addWidget(buttons);
  connect(FShow, &QCheckBox::toggled, this, &RegressionDialog::UpdateEnabled);
  connect(FDegree, &QComboBox::currentIndexChanged, this, &RegressionDialog::UpdateEnabled);
  // Called once so that the enabled state matches the starting values before the dialog is shown.
  UpdateEnabled();
}

void RegressionDialog::UpdateEnabled() {
  const TRegressionDialogState state = RegressionDialogState(FShow->isChecked(), FDegree->currentIndex());
  for (QWidget* w : {static_cast<QWidget*>(FDegree), static_cast<QWidget*>(FDegreeLabel),
                     static_cast<QWidget*>(FColor), static_cast<QWidget*>(FColorLabel)})
    w->setEnabled(state.Degree);
  // The chooser is also told whether to show its colour, not only disabled.
  FColor->SetShowsColor(state.Degree);
  for (QWidget* w : {static_cast<QWidget*>(FEpoch), static_cast<QWidget*>(FEpochLabel),
                     static_cast<QWidget*>(FUnit), static_cast<QWidget*>(FUnitLabel)})
    w->setEnabled(state.EpochAndUnit);
}

TRegressionInfo RegressionDialog::Result() const {
  TRegressionInfo info = FInfo;
  info.ShowRegressionLine = FShow->isChecked();
  // The list index is stored directly as the order, 0 to 2.
  info.Order = FDegree->currentIndex();
  // Index −1 keeps the input epoch; the same holds for the unit below.
  if (FEpoch->currentIndex() >= 0) info.Epoch = kRegressionEpochs[static_cast<std::size_t>(FEpoch->currentIndex())].JD;
  if (FUnit->currentIndex() >= 0)
    info.UnitOfTime = kRegressionUnits[static_cast<std::size_t>(FUnit->currentIndex())].Days;
  info.LineColor = FColor->Color();
  return info;
}

}  // namespace qv::app
