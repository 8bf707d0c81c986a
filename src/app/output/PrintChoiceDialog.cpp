/*
 * Builds the print choice as two radio buttons and an indented "Preview" box with OK and Cancel
 * beneath them; callers read the choice through PrintChart and Preview once the dialog is
 * accepted.
 */
#include "app/output/PrintChoiceDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv::app {

PrintChoiceDialog::PrintChoiceDialog(bool chartAvailable, QWidget* parent)
    : QDialog(parent),
      FChart(new QRadioButton(tr("Print chart"))),
      FTable(new QRadioButton(tr("Print data table"))),
      FPreview(new QCheckBox(tr("Preview"))) {
  setWindowTitle(tr("Print"));
  setObjectName(QStringLiteral("printChoiceDialog"));
  FChart->setObjectName(QStringLiteral("printChart"));
  FTable->setObjectName(QStringLiteral("printTable"));
  FPreview->setObjectName(QStringLiteral("preview"));
  FChart->setEnabled(chartAvailable);
  FTable->setChecked(true);
  FPreview->setChecked(true);
  // Preview is enabled only while the table is chosen; choosing the chart greys it out but leaves
  // its check set.
  connect(FTable, &QRadioButton::toggled, FPreview, &QCheckBox::setEnabled);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FChart);
  layout->addWidget(FTable);
  auto* preview = new QHBoxLayout;
  preview->addSpacing(20);
  preview->addWidget(FPreview);
  layout->addLayout(preview);
  layout->addWidget(buttons);
}

bool PrintChoiceDialog::PrintChart() const { return FChart->isChecked(); }

// The table test makes a preview that was still checked when the chart was chosen count as no
// preview.
bool PrintChoiceDialog::Preview() const { return FTable->isChecked() && FPreview->isChecked(); }

}  // namespace qv::app
