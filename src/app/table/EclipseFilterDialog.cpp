/*
 * Shows a TEclipseFilterDlg model, set up with a mode and a filter, as a "Filtered" box, Saros and
 * magnitude edits, and a checkable list of the model's eclipse types. Load copies the model into
 * the controls, and EnableControls greys out everything except "Filtered" when the model says so.
 * The model checks each edit when it is left. OK copies both edits and all type checks into the
 * model, lets the model check them together, and closes only if all pass. The "qvShowingMessage"
 * property keeps the focus changes caused by a warning from checking an edit again.
 */
#include "app/table/EclipseFilterDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/common/MessageText.h"

namespace qv::app {

int EclipseFilterDialog::ModeOfTableType(TTableType type) { return EclipseFilterMode(type); }

EclipseFilterDialog::EclipseFilterDialog(int mode, const TEclipseFilterInfo& filter, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("eclipseFilterDialog"));
  setWindowTitle(tr("Eclipse filter"));
  FModel.SetMode(mode);
  FModel.SetEclipseFilter(filter);

  FFiltered = new QCheckBox(tr("Filtered"), this);
  FSarosLabel = new QLabel(tr("Saros:"), this);
  FSaros = new QLineEdit(this);
  FTypesLabel = new QLabel(tr("Eclipse type(s)"), this);
  FTypes = new QListWidget(this);
  // The magnitude caption and the type names are read from the model after both the mode and the
  // filter are set.
  FMagnitudeLabel = new QLabel(QString::fromStdString(FModel.GetMagnitudeCaption()), this);
  FMagnitude = new QLineEdit(this);
  FSaros->setObjectName(QStringLiteral("saros"));
  FMagnitude->setObjectName(QStringLiteral("magnitude"));
  for (const std::string& name : FModel.GetTypeNames()) {
    auto* item = new QListWidgetItem(QString::fromStdString(name), FTypes);
    // Type items can be checked but not selected.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  }
  // Limits the list to about four rows plus its frame and a 4 px margin. For example, 20 px rows
  // and a 1 px frame give 80 + 2 + 4 = 86 px.
  FTypes->setMaximumHeight(FTypes->sizeHintForRow(0) * 4 + 2 * FTypes->frameWidth() + 4);

  auto* grid = new QGridLayout;
  grid->addWidget(FFiltered, 0, 0, 1, 2);
  grid->addWidget(FSarosLabel, 1, 0);
  grid->addWidget(FSaros, 1, 1);
  grid->addWidget(FTypesLabel, 2, 0, Qt::AlignTop);
  grid->addWidget(FTypes, 2, 1);
  grid->addWidget(FMagnitudeLabel, 3, 0);
  grid->addWidget(FMagnitude, 3, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);

  // Load runs before the toggled connection exists, so checking the box from the model does not
  // call ClickFiltered.
  Load();
  connect(FFiltered, &QCheckBox::toggled, this, [this](bool on) {
    FModel.ClickFiltered(on);
    EnableControls();
  });
  QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
  // Leaving an edit checks it (not when leaving for Cancel); a refused text keeps the
  // focus, selected.
  auto checkOnLeave = [this, cancel](QLineEdit* edit, bool saros) {
    connect(edit, &QLineEdit::editingFinished, this, [this, cancel, edit, saros] {
      if (!isVisible() || focusWidget() == cancel || property("qvShowingMessage").toBool()) return;
      std::string message;
      if (saros) {
        FModel.SetSarosText(edit->text().toStdString());
        // When the exit check returns true, the edit is rewritten with the model's text. Any
        // non-empty message is then shown as a warning.
        if (FModel.ExitSaros(message)) edit->setText(QString::fromStdString(FModel.GetSarosText()));
      } else {
        FModel.SetMagnitudeText(edit->text().toStdString());
        if (FModel.ExitMagnitude(message)) edit->setText(QString::fromStdString(FModel.GetMagnitudeText()));
      }
      if (message.empty()) return;
      setProperty("qvShowingMessage", true);
      QMessageBox::warning(this, windowTitle(), MessageText(message));
      setProperty("qvShowingMessage", false);
      edit->setFocus();
      edit->selectAll();
    });
  };
  checkOnLeave(FSaros, true);
  checkOnLeave(FMagnitude, false);
}

void EclipseFilterDialog::Load() {
  FFiltered->setChecked(FModel.GetFilteredChecked());
  FSaros->setText(QString::fromStdString(FModel.GetSarosText()));
  FMagnitude->setText(QString::fromStdString(FModel.GetMagnitudeText()));
  for (int i = 0; i < FTypes->count(); ++i)
    FTypes->item(i)->setCheckState(FModel.GetTypeChecked(i) ? Qt::Checked : Qt::Unchecked);
  EnableControls();
}

void EclipseFilterDialog::EnableControls() {
  const bool on = FModel.ControlsEnabled();
  for (QWidget* w : std::initializer_list<QWidget*>{FSarosLabel, FSaros, FTypesLabel, FTypes, FMagnitudeLabel, FMagnitude})
    w->setEnabled(on);
}

void EclipseFilterDialog::TakeTypes() {
  for (int i = 0; i < FTypes->count(); ++i) FModel.SetTypeChecked(i, FTypes->item(i)->checkState() == Qt::Checked);
}

void EclipseFilterDialog::accept() {
  FModel.SetSarosText(FSaros->text().toStdString());
  FModel.SetMagnitudeText(FMagnitude->text().toStdString());
  TakeTypes();
  std::vector<std::string> messages;
  const bool ok = FModel.OK(messages);
  // Both edits are rewritten from the model whether or not the check passed.
  FSaros->setText(QString::fromStdString(FModel.GetSarosText()));
  FMagnitude->setText(QString::fromStdString(FModel.GetMagnitudeText()));
  if (ok) {
    QDialog::accept();
    return;
  }
  setProperty("qvShowingMessage", true);
  // One warning is shown per message, in the model's order.
  for (const std::string& message : messages) QMessageBox::warning(this, windowTitle(), MessageText(message));
  setProperty("qvShowingMessage", false);
  // The first refused edit gets the focus back, its text selected.
  QLineEdit* refused = messages.front().find("Saros") != std::string::npos ? FSaros : FMagnitude;
  refused->setFocus();
  refused->selectAll();
}

}  // namespace qv::app
