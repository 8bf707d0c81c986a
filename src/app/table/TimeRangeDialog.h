#pragma once
// "Time range": the fields "Start" and "Stop" as decimal years with 3 decimals; each
// reads a decimal year (-3000..3000) or a date, is checked when it is left, and OK
// stores the range in order.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qv {
class TDate;
}

namespace qv::app {

class TimeRangeDialog : public QDialog {
  Q_OBJECT

 public:
  // `date` reads date texts (the table's working date, with its time shift).
  TimeRangeDialog(double jdStart, double jdStop, TDate& date, QWidget* parent = nullptr);

  double JDStart() const { return FStart; }
  double JDStop() const { return FStop; }
  QLineEdit* StartField() const { return FStartEdit; }
  QLineEdit* StopField() const { return FStopEdit; }

  void accept() override;

 private:
  QString Read(const QString& text, double& jd) const;

  TDate& FDate;
  QLineEdit* FStartEdit;
  QLineEdit* FStopEdit;
  double FStart;
  double FStop;
};

}  // namespace qv::app
