#pragma once
// "Table type and settings": the list of the twelve table types and the settings of the
// chosen type, each shown as text and changed by a click (its own dialog, or a toggle
// for the equinox and the time scale). The dialog edits a copy of the engine's
// settings; the caller applies it on OK.
#include <QDialog>

#include "tables/TableTypeDialogModel.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace qv {
class TDate;
}

namespace qv::app {

class TableTypeDialog : public QDialog {
  Q_OBJECT

 public:
  // `date` reads the dates typed into the time range.
  TableTypeDialog(const TTableSettings& settings, TDate& date, QWidget* parent = nullptr);

  const TTableTypeDialogModel& Model() const { return FModel; }
  TTableTypeDialogModel& Model() { return FModel; }
  QListWidget* TypeList() const { return FTypes; }

  // The setting buttons, by name: "body", "equinox", "timeScale", "timeShift",
  // "timeRange", "location", "filter".
  QPushButton* SettingButton(const char* name) const;

 private:
  void Refresh();
  void EditBody();
  void EditTimeShift();
  void EditTimeRange();
  void EditFilter();

  TTableTypeDialogModel FModel;
  TDate& FDate;
  QListWidget* FTypes;
  struct Row {
    QLabel* Label;
    QPushButton* Button;
  };
  Row FBody, FEquinox, FTimeScale, FTimeShift, FRange, FLocation, FFilter;
};

}  // namespace qv::app
