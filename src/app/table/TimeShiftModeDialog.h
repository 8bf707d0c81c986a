#pragma once
// "Time shift mode": how the instants of a Universal Time table are shifted into local
// time, one of "No time shift", "Mean local time", "Standard time zone" and
// "Standard time zone / DST", with the shift each gives for the current place.
#include <QDialog>

#include "observer/ObserverData.h"
#include "observer/TimeShiftMode.h"

class QButtonGroup;

namespace qv::app {

class TimeShiftModeDialog : public QDialog {
  Q_OBJECT

 public:
  TimeShiftModeDialog(TTimeShiftMode mode, const TObserverData& place, QWidget* parent = nullptr);

  TTimeShiftMode Mode() const;
  void SetMode(TTimeShiftMode mode);

 private:
  QButtonGroup* FGroup;
};

}  // namespace qv::app
