#pragma once
// "Regression curve": whether the curve is shown, its degree, the reference epoch and
// unit of time of T, and its colour. Reads and returns a regression record.
#include <QDialog>

#include "tables/ChartSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace qv::app {

class ColorChooser;

class RegressionDialog : public QDialog {
  Q_OBJECT

 public:
  RegressionDialog(const TRegressionInfo& info, QWidget* parent = nullptr);
  // The record with the dialog's choices (epoch and unit unchanged where none is chosen).
  TRegressionInfo Result() const;

  QCheckBox* ShowCurve() const { return FShow; }
  QComboBox* Degree() const { return FDegree; }
  QComboBox* Epoch() const { return FEpoch; }
  QComboBox* Unit() const { return FUnit; }
  ColorChooser* Color() const { return FColor; }

 private:
  void UpdateEnabled();

  TRegressionInfo FInfo;
  QCheckBox* FShow;
  QComboBox* FDegree;
  QComboBox* FEpoch;
  QComboBox* FUnit;
  ColorChooser* FColor;
  QLabel* FDegreeLabel;
  QLabel* FEpochLabel;
  QLabel* FUnitLabel;
  QLabel* FColorLabel;
};

}  // namespace qv::app
