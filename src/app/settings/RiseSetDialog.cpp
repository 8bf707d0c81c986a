/*
 * Edits the rise-and-set altitude mode and the per-body fields through a TRiseSetDialogModel built
 * from the table settings. The radio group sets the model's mode, and FieldsEnabled in the model
 * then decides whether the fields and their labels can be used. Each field is read into the model
 * when it is left, and all of them are read again on OK, which stays open at the first refused
 * field. The "qvShowingMessage" property is set while a warning is up, so the focus change the
 * warning causes does not read a field a second time.
 */
#include "app/settings/RiseSetDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/window/QtEngineHost.h"

namespace qv::app {

RiseSetDialog::RiseSetDialog(const TTableSettings& settings, QWidget* parent) : QDialog(parent), FModel(settings) {
  setObjectName(QStringLiteral("riseSetDialog"));
  setWindowTitle(tr("Rise and set"));
  auto* modeBox = new QGroupBox(tr("Altitude of rise and set"), this);
  auto* modeLayout = new QVBoxLayout(modeBox);
  FModes = new QButtonGroup(this);
  // The caption index is the button id, and that id is cast to TAltitudeMode and back, so the
  // captions must follow that enumeration's order.
  const char* captions[] = {"Geometrical horizon", "Horizon dip", "Critical apparent altitude [\u00B0]"};
  for (int m = 0; m < 3; ++m) {
    auto* radio = new QRadioButton(QString::fromUtf8(captions[m]), modeBox);
    FModes->addButton(radio, m);
    modeLayout->addWidget(radio);
  }
  FModes->button(static_cast<int>(FModel.GetMode()))->setChecked(true);
  connect(FModes, &QButtonGroup::idClicked, this, [this](int id) {
    FModel.SetMode(static_cast<TAltitudeMode>(id));
    EnableFields();
  });

  auto* fieldBox = new QGroupBox(this);
  auto* grid = new QGridLayout(fieldBox);
  for (int i = 0; i < TRiseSetDialogModel::kFieldCount; ++i) {
    auto* label = new QLabel(QString::fromLatin1(TRiseSetDialogModel::FieldLabel(i)), fieldBox);
    auto* field = new QLineEdit(QString::fromStdString(FModel.FieldText(i)), fieldBox);
    field->setMaximumWidth(80);
    field->setAlignment(Qt::AlignRight);
    // Five rows per column pair: field i goes to row i % 5 and to columns (i / 5) * 2 and (i / 5)
    // * 2 + 1. For example, i = 7 puts its label in row 2, column 2 and its edit in row 2, column
    // 3.
    grid->addWidget(label, i % 5, (i / 5) * 2);
    grid->addWidget(field, i % 5, (i / 5) * 2 + 1);
    FLabels[static_cast<std::size_t>(i)] = label;
    FFields[static_cast<std::size_t>(i)] = field;
    connect(field, &QLineEdit::editingFinished, this, [this, i] {
      // Reads are skipped while the dialog is hidden and while a warning is showing.
      if (isVisible() && !property("qvShowingMessage").toBool()) ReadField(i);
    });
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(modeBox);
  layout->addWidget(fieldBox);
  layout->addWidget(buttons);
  EnableFields();
}

// The model returns an empty message when it takes the text. Any other message is shown, and the
// method gives false with the field focused and its text selected.
bool RiseSetDialog::ReadField(int i) {
  QLineEdit* field = Field(i);
  const std::string message = FModel.EditField(i, field->text().toStdString());
  // The field shows the value taken, or the old one after a refused text.
  field->setText(QString::fromStdString(FModel.FieldText(i)));
  if (message.empty()) return true;
  setProperty("qvShowingMessage", true);
  QMessageBox::warning(this, windowTitle(), MessageText(message));
  setProperty("qvShowingMessage", false);
  field->setFocus();
  field->selectAll();
  return false;
}

void RiseSetDialog::EnableFields() {
  const bool on = FModel.FieldsEnabled();
  for (int i = 0; i < TRiseSetDialogModel::kFieldCount; ++i) {
    FLabels[static_cast<std::size_t>(i)]->setEnabled(on);
    FFields[static_cast<std::size_t>(i)]->setEnabled(on);
  }
}

void RiseSetDialog::accept() {
  // Disabled fields are not read at all. Enabled fields are read in index order, and the first
  // refusal keeps the dialog open.
  if (FModel.FieldsEnabled())
    for (int i = 0; i < TRiseSetDialogModel::kFieldCount; ++i)
      if (!ReadField(i)) return;
  QDialog::accept();
}

}  // namespace qv::app
