#pragma once
// "Time range" of the rise/set table: under "Start:" the fields "Year", "Month" and
// "Number of months "; each is checked when it is left and OK completes the range.
#include <QDialog>

#include "time/Calendars.h"

class QLineEdit;

namespace qv::app {

class RCSRangeDialog : public QDialog {
  Q_OBJECT

 public:
  RCSRangeDialog(const TRCSRange& range, QWidget* parent = nullptr);

  const TRCSRange& Range() const { return FRange; }
  QLineEdit* YearField() const { return FYear; }
  QLineEdit* MonthField() const { return FMonth; }
  QLineEdit* CountField() const { return FCount; }

  void accept() override;

 private:
  QLineEdit* FYear;
  QLineEdit* FMonth;
  QLineEdit* FCount;
  TRCSRange FRange;
};

}  // namespace qv::app
