#pragma once
// The place editor, "Add location" or "Edit location": region, place name, continent,
// latitude, longitude, elevation, time zone and the linked daylight-saving rules.
// A position or zone that does not read stays in its field with a message below the
// fields naming the accepted forms; OK needs a region, a place name, a readable
// position (typed, for a new place), a height and a zone a place can have, and then
// stores the place. Return moves on to the next field in every field. Rules attached
// or removed here are kept only on OK.
#include <QDialog>
#include <QHash>
#include <QString>
#include <cstdint>

#include "observer/PlaceEditorModel.h"

class QComboBox;
class QLabel;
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
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowFields();
  void ReloadRules();
  void Show(QLineEdit* field, const std::string& text);
  void EnterField(QLineEdit* field);
  void LeaveField(QLineEdit* field);
  // The message of the first field whose text does not read, or none.
  void ShowFieldMessage();

  TPlacesStore& FStore;
  TPlacesChanges FChanges;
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
  QLabel* FMessage;
  QHash<QLineEdit*, QString> FShown;  // each field's text as last shown
};

}  // namespace qv::app
