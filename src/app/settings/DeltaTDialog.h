#pragma once
// "delta T": the Delta T table files of the program, loaded at a click, the switch of
// the built-in table, and a preview chart of Delta T over a chosen span, drawn in the
// colours of the parts of the model it comes from.
#include <QDialog>
#include <filesystem>

#include "time/DeltaTDialogModel.h"

class QCheckBox;
class QComboBox;
class QListWidget;

class QChart;
class QChartView;

namespace qv::app {

class DeltaTDialog : public QDialog {
  Q_OBJECT

 public:
  DeltaTDialog(TDeltaTModel& model, const std::filesystem::path& folder, QWidget* parent = nullptr);

  QListWidget* Files() const { return FFiles; }
  QCheckBox* InternalBox() const { return FInternal; }
  QComboBox* Span() const { return FSpan; }
  // Points drawn per part of the curve (file, internal table, extrapolated).
  int PointsDrawn(int part) const;

  void accept() override;
  void reject() override;

 private:
  void LoadFile(int row);
  void Redraw();

  TDeltaTModel& FDeltaT;
  TDeltaTDialogModel FModel;
  QListWidget* FFiles;
  QCheckBox* FInternal;
  QComboBox* FSpan;
  QChart* FChart;
  QChartView* FView;
};

}  // namespace qv::app
