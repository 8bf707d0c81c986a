#pragma once
// "Location database": the places of the store with search, continent filter,
// favourites, sorting by column, add, edit and delete, and the world map with the
// current place when the window is expanded. OK (or a double-click) hands the chosen
// place to the observer.
#include <QDialog>
#include <memory>

#include "observer/LocationListModel.h"
#include "observer/PlaceEditorModel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace qv::app {

class PlacesTableModel;
class WorldMapWidget;

class LocationDatabaseDialog : public QDialog {
  Q_OBJECT

 public:
  // `landFile`: the map's land outline. `expanded`: the map is shown (on screens at
  // least 1200 pixels wide).
  LocationDatabaseDialog(TPlacesStore& store, const QString& landFile, bool expanded, QWidget* parent = nullptr);
  ~LocationDatabaseDialog() override;

  // Moves to the observer's place; when the store has none, asks whether to add it.
  void LocateObserver(const TObserverData& observer);
  // After OK: the observer gets the chosen place (weather values stay). False when
  // no place is chosen.
  bool ChooseFor(TObserverData& observer) const;
  bool Expanded() const { return FExpanded; }
  // Shows or hides the map; it is shown only where the map is allowed.
  void SetExpanded(bool expanded);
  // Whether the screen is wide enough for the map (at least 1200 pixels), found when
  // the window is made; set for rendering on a virtual screen.
  void SetMapAllowed(bool allowed);

  TLocationListModel& Model() { return FModel; }
  QTableView* Table() const { return FTable; }
  int CurrentRow() const;
  void SetCurrentRow(int row);

  void AddPlace();
  void EditPlace();
  // Runs the place editor; on OK the list is read again and shows the stored place.
  void RunPlaceEditor(const TPlaceEditorModel& model);
  void DeletePlace();

 private:
  void Refill(int64_t keepId);
  void CurrentChanged();
  void ShowError(const std::exception& e);

  TLocationListModel FModel;
  PlacesTableModel* FTableModel;
  QTableView* FTable;
  QLineEdit* FSearch;
  QComboBox* FContinent;
  QCheckBox* FFavoritesOnly;
  QCheckBox* FMarkFavorite;
  QPushButton* FExpand;
  WorldMapWidget* FMap;
  bool FExpanded = false;
  bool FMapAllowed = false;
};

}  // namespace qv::app
