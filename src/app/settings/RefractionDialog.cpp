#include "app/settings/RefractionDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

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
  form->addRow(tr("Humidity [%]"), FHumidity);
  const TRefractionTable& t = FModel.GetTable();
  form->addRow(tr("Height [m]"), new QLabel(QString::fromStdString(FormatFixed(t.GetHeight(), 0)), weather));
  form->addRow(tr("Latitude [\u00B0]"),
               new QLabel(QString::fromStdString(FormatFixed(t.GetLatitude() * 180.0L / 3.14159265358979323846L, 2)), weather));
  // Each edit is read when it is left; a value that does not read keeps the old one.
  for (QLineEdit* edit : {FTemperature, FPressure, FHumidity})
    connect(edit, &QLineEdit::editingFinished, this, [this] {
      ReadEdits();
      Refresh();
    });

  auto* values = new QGroupBox(tr("Refraction"), this);
  auto* grid = new QGridLayout(values);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      auto* cell = new QLabel(values);
      cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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

void RefractionDialog::ReadEdits() {
  FModel.EditTemperature(FTemperature->text().toStdString());
  FModel.EditPressure(FPressure->text().toStdString());
  FModel.EditHumidity(FHumidity->text().toStdString());
}

void RefractionDialog::Refresh() {
  FTemperature->setText(QString::fromStdString(FModel.TemperatureText()));
  FPressure->setText(QString::fromStdString(FModel.PressureText()));
  FHumidity->setText(QString::fromStdString(FModel.HumidityText()));
  const TRefractionDialogModel::TGrid cells = FModel.GridCells();
  for (std::size_t r = 0; r < 4; ++r)
    for (std::size_t c = 0; c < 4; ++c) FCells[r][c]->setText(QString::fromStdString(cells[r][c]));
}

void RefractionDialog::accept() {
  ReadEdits();  // OK applies the three edits again
  Refresh();
  QDialog::accept();
}

}  // namespace qv::app
