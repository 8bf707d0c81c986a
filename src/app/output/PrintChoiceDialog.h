#pragma once
// The "Print" dialog: print the chart or the data table, the table with or without a
// preview. It opens with "Print data table" and "Preview" set; "Print chart" can be
// chosen only when the chart has both of its columns, "Preview" only for the table.
#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace qv::app {

class PrintChoiceDialog : public QDialog {
  Q_OBJECT

 public:
  PrintChoiceDialog(bool chartAvailable, QWidget* parent = nullptr);

  bool PrintChart() const;
  bool Preview() const;

 private:
  QRadioButton* FChart;
  QRadioButton* FTable;
  QCheckBox* FPreview;
};

}  // namespace qv::app
