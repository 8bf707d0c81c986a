#pragma once
// "Refraction": temperature, pressure and humidity of the observer's atmosphere
// (editable; the standard atmosphere's pressure for the height offered by a button),
// height and latitude (shown), and the refraction at six apparent altitudes, recomputed
// whenever an edit is left. A text that does not read is reported with the text kept.
#include <QDialog>
#include <array>

#include "ephemeris/RefractionDialogModel.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::app {

class RefractionDialog : public QDialog {
  Q_OBJECT

 public:
  RefractionDialog(const TRefractionTable& table, QWidget* parent = nullptr);

  const TRefractionDialogModel& Model() const { return FModel; }
  QLineEdit* TemperatureField() const { return FTemperature; }
  QLineEdit* PressureField() const { return FPressure; }
  QLineEdit* HumidityField() const { return FHumidity; }
  QPushButton* StandardPressureButton() const { return FStandardPressure; }
  QString Cell(int row, int col) const;

  void accept() override;

 private:
  QLineEdit* Edit(TRefractionDialogModel::TWeatherEdit kind) const;
  // The edit's text as the model shows its value.
  QString EditText(TRefractionDialogModel::TWeatherEdit kind) const;
  // Reads an edit into the model; a refused text shows its message, stays in the edit
  // selected, and gives false.
  bool ReadEdit(TRefractionDialogModel::TWeatherEdit kind);
  void Refresh();
  void RefreshGrid();

  TRefractionDialogModel FModel;
  QLineEdit* FTemperature;
  QLineEdit* FPressure;
  QLineEdit* FHumidity;
  QPushButton* FStandardPressure;
  bool FReturnPressed = false;
  std::array<std::array<QLabel*, 4>, 4> FCells{};
};

}  // namespace qv::app
