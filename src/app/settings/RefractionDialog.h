#pragma once
// "Refraction": temperature, pressure and humidity of the observer's atmosphere
// (editable), height and latitude (shown), and the refraction at six apparent
// altitudes, recomputed whenever an edit is left.
#include <QDialog>
#include <array>

#include "ephemeris/RefractionDialogModel.h"

class QLabel;
class QLineEdit;

namespace qv::app {

class RefractionDialog : public QDialog {
  Q_OBJECT

 public:
  RefractionDialog(const TRefractionTable& table, QWidget* parent = nullptr);

  const TRefractionDialogModel& Model() const { return FModel; }
  QLineEdit* TemperatureField() const { return FTemperature; }
  QLineEdit* PressureField() const { return FPressure; }
  QLineEdit* HumidityField() const { return FHumidity; }
  QString Cell(int row, int col) const;

  void accept() override;

 private:
  void ReadEdits();
  void Refresh();

  TRefractionDialogModel FModel;
  QLineEdit* FTemperature;
  QLineEdit* FPressure;
  QLineEdit* FHumidity;
  std::array<std::array<QLabel*, 4>, 4> FCells{};
};

}  // namespace qv::app
