/*
 * A dialog that edits temperature, pressure and humidity in a TRefractionDialogModel and shows a
 * 4×4 grid of text produced by that model, with a bold header row. ReadEdit passes an edit's text
 * to FModel.Edit; on success it rewrites the edit with the model's text and refills the grid, and
 * on failure it shows a warning and returns focus to the edit. The FReturnPressed flag and the
 * "qvShowingMessage" property are shared between the editingFinished handlers, ReadEdit and
 * accept, so that no edit is read twice or while a warning is showing. Refresh fills the edits and
 * the grid once at construction.
 */
#include "app/settings/RefractionDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "app/common/MessageText.h"
#include "time/NumberText.h"

namespace qv::app {

RefractionDialog::RefractionDialog(const TRefractionTable& table, QWidget* parent) : QDialog(parent), FModel(table) {
  setObjectName(QStringLiteral("refractionDialog"));
  setWindowTitle(tr("Refraction"));
  FTemperature = new QLineEdit(this);
  FPressure = new QLineEdit(this);
  FHumidity = new QLineEdit(this);
  auto* weather = new QGroupBox(tr("Atmosphere"), this);
  auto* form = new QFormLayout(weather);
  form->addRow(tr("Temperature [\u00B0C]"), FTemperature);
  form->addRow(tr("Pressure [mbar]"), FPressure);
  // The standard atmosphere's pressure for the place's height, for users who have not
  // measured their own.
  FStandardPressure = new QPushButton(QString::fromStdString(FModel.StandardPressureCaption()), weather);
  FStandardPressure->setObjectName(QStringLiteral("standardPressure"));
  // Without this, the button could become the default button and take Return away from OK, which
  // the edits rely on.
  FStandardPressure->setAutoDefault(false);
  form->addRow(QString(), FStandardPressure);
  connect(FStandardPressure, &QPushButton::clicked, this, [this] {
    FPressure->setText(QString::fromStdString(FModel.StandardPressureText()));
    // The new text is read into the model at once. If it equals the text already shown, ReadEdit
    // returns without calling the model.
    ReadEdit(TRefractionDialogModel::wePressure);
  });
  form->addRow(tr("Humidity [%]"), FHumidity);
  const TRefractionTable& t = FModel.GetTable();
  form->addRow(tr("Height [m]"), new QLabel(QString::fromStdString(FormatFixed(t.GetHeight(), 0)), weather));
  form->addRow(tr("Latitude [\u00B0]"),
               new QLabel(QString::fromStdString(FormatFixed(t.GetLatitude() * 180.0L / 3.14159265358979323846L, 2)), weather));
  // Each edit is read when it is left; a value that does not read is reported with the
  // text kept in the edit, selected for correction, and the old value stays in force.
  // Return goes on to OK, which reads every edit: the edit is not read twice then.
  for (auto kind : {TRefractionDialogModel::weTemperature, TRefractionDialogModel::wePressure,
                    TRefractionDialogModel::weHumidity}) {
    // This flag marks the editingFinished that follows Return, because accept will read that edit.
    connect(Edit(kind), &QLineEdit::returnPressed, this, [this] { FReturnPressed = true; });
    connect(Edit(kind), &QLineEdit::editingFinished, this, [this, kind] {
      // std::exchange tests the flag and clears it in one step, so only one editingFinished is
      // skipped.
      if (std::exchange(FReturnPressed, false)) return;
      // Skipped while the dialog is hidden, and while a warning has the focus, since focus leaving
      // an edit then is not the user leaving it.
      if (isVisible() && !property("qvShowingMessage").toBool()) ReadEdit(kind);
    });
  }

  auto* values = new QGroupBox(tr("Refraction"), this);
  auto* grid = new QGridLayout(values);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      auto* cell = new QLabel(values);
      cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Row 0 is the unframed, bold header; rows 1 to 3 are framed value cells.
      cell->setFrameShape(r == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
      cell->setMinimumWidth(70);
      if (r == 0) {
        QFont bold = cell->font();
        bold.setBold(true);
        cell->setFont(bold);
      }
      grid->addWidget(cell, r, c);
      FCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = cell;
    }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(weather);
  layout->addWidget(values);
  layout->addWidget(buttons);
  Refresh();
}

QString RefractionDialog::Cell(int row, int col) const {
  return FCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]->text();
}

QLineEdit* RefractionDialog::Edit(TRefractionDialogModel::TWeatherEdit kind) const {
  switch (kind) {
    case TRefractionDialogModel::weTemperature: return FTemperature;
    case TRefractionDialogModel::wePressure: return FPressure;
    case TRefractionDialogModel::weHumidity: break;
  }
  // Humidity falls through past the switch, so every path returns an edit.
  return FHumidity;
}

QString RefractionDialog::EditText(TRefractionDialogModel::TWeatherEdit kind) const {
  switch (kind) {
    case TRefractionDialogModel::weTemperature: return QString::fromStdString(FModel.TemperatureText());
    case TRefractionDialogModel::wePressure: return QString::fromStdString(FModel.PressureText());
    case TRefractionDialogModel::weHumidity: break;
  }
  return QString::fromStdString(FModel.HumidityText());
}

bool RefractionDialog::ReadEdit(TRefractionDialogModel::TWeatherEdit kind) {
  QLineEdit* edit = Edit(kind);
  // Text that still matches the model's own text is not sent back to the model, so leaving an
  // untouched edit never re-parses a rounded display value.
  if (edit->text() == EditText(kind)) return true;  // unchanged since shown
  const std::string message = FModel.Edit(kind, edit->text().toStdString());
  if (message.empty()) {
    // The edit is rewritten with the model's text so that the next comparison above matches.
    edit->setText(EditText(kind));
    RefreshGrid();
    return true;
  }
  // The property is true for as long as the modal warning runs, so focus changes during it do not
  // trigger another read.
  setProperty("qvShowingMessage", true);
  QMessageBox::warning(this, windowTitle(), MessageText(message));
  setProperty("qvShowingMessage", false);
  edit->setFocus();
  edit->selectAll();
  return false;
}

void RefractionDialog::Refresh() {
  for (auto kind : {TRefractionDialogModel::weTemperature, TRefractionDialogModel::wePressure,
                    TRefractionDialogModel::weHumidity})
    Edit(kind)->setText(EditText(kind));
  RefreshGrid();
}

void RefractionDialog::RefreshGrid() {
  // GridCells returns all sixteen texts at once, and they are copied cell by cell into FCells.
  const TRefractionDialogModel::TGrid cells = FModel.GridCells();
  for (std::size_t r = 0; r < 4; ++r)
    for (std::size_t c = 0; c < 4; ++c) FCells[r][c]->setText(QString::fromStdString(cells[r][c]));
}

void RefractionDialog::accept() {
  // OK (or Return in an edit) reads the three edits; one that does not read keeps the
  // dialog open with its message (and while that message shows, nothing is read again).
  if (property("qvShowingMessage").toBool()) return;
  for (auto kind : {TRefractionDialogModel::weTemperature, TRefractionDialogModel::wePressure,
                    TRefractionDialogModel::weHumidity})
    if (!ReadEdit(kind)) return;
  QDialog::accept();
}

}  // namespace qv::app
