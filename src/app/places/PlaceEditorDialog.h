#pragma once
// The place editor, "Add location" or "Edit location": region, place name, continent,
// latitude, longitude, elevation, time zone and the linked daylight-saving rules.
// Unreadable angles, heights and zones silently take back their previous value; OK
// needs a region and a place name and then stores the place.
#include <QDialog>
#include <QHash>
#include <QString>
#include <cstdint>

#include "observer/PlaceEditorModel.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace qv::app {

class PlaceEditorDialog : public QDialog {
  Q_OBJECT

 public:
  PlaceEditorDialog(TPlacesStore& store, TPlaceEditorModel model, QWidget* parent = nullptr);

  // The stored place's ID after OK.
  int64_t PlaceId() const { return FPlaceId; }
  const TPlaceEditorModel& Model() const { return FModel; }

  void AddRule();
  void RemoveRule();
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowFields();
  void ReloadRules();
  void Show(QLineEdit* field, const std::string& text);
  void EnterField(QLineEdit* field);
  void LeaveField(QLineEdit* field);

  TPlacesStore& FStore;
  TPlaceEditorModel FModel;
  int64_t FPlaceId = -1;
  QLineEdit* FRegion;
  QLineEdit* FPlace;
  QComboBox* FContinent;
  QLineEdit* FLatitude;
  QLineEdit* FLongitude;
  QLineEdit* FElevation;
  QLineEdit* FTimeZone;
  QListWidget* FRules;
  QHash<QLineEdit*, QString> FShown;  // each field's text as last shown
};

}  // namespace qv::app
