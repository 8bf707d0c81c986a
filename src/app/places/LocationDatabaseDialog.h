#pragma once
// "Location database": the places of the store with search, continent filter,
// favourites, sorting by column, add, edit and delete, restoring the shipped places,
// and the world map with the current place when the window is expanded. OK, Return or
// a double-click hands the chosen place to the observer. Everything changed in the
// window is stored only when it closes with OK; Cancel undoes all of it.
#include <QDialog>
#include <QRect>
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
  // `landFile`: the map's land outline; the shipped places lie in the same folder.
  // `expanded`: the map is shown (on screens at least 1200 pixels wide).
  LocationDatabaseDialog(TPlacesStore& store, const QString& landFile, bool expanded, QWidget* parent = nullptr);
  ~LocationDatabaseDialog() override;

  // Moves to the observer's place; when the store has none, asks whether to add it.
  void LocateObserver(const TObserverData& observer);
  // After OK: the observer gets the chosen place (weather values stay). False when
  // no place is chosen.
  bool ChooseFor(TObserverData& observer) const;
  bool Expanded() const { return FExpanded; }
  // Whether the screen leaves room for the map (the expand button works).
  bool MapAllowed() const { return FMapAllowed; }
  // Shows or hides the map; it is shown only where the map is allowed. Expanded, the
  // window is moved (and if need be narrowed) to stay on the screen; collapsed, it
  // takes back the place and size it had before.
  void SetExpanded(bool expanded);
  // Whether the screen is wide enough for the map (at least 1200 pixels), found when
  // the window is made; set for rendering on a virtual screen.
  void SetMapAllowed(bool allowed);
  // The screen area the window keeps to (the available geometry of its screen unless
  // set, as for a virtual screen).
  void SetScreenArea(const QRect& area);

  TLocationListModel& Model() { return FModel; }
  QTableView* Table() const { return FTable; }
  QLineEdit* SearchField() const { return FSearch; }
  WorldMapWidget* Map() const { return FMap; }
  QPushButton* OkButton() const { return FOk; }
  int CurrentRow() const;
  void SetCurrentRow(int row);

  void AddPlace();
  void EditPlace();
  // Runs the place editor; on OK the list is read again and shows the stored place.
  void RunPlaceEditor(const TPlaceEditorModel& model);
  // Asks first (No is the default answer).
  void DeletePlace();
  // "Restore shipped places...": asks, adds back the shipped places that were deleted
  // and says how many.
  void RestoreShippedPlaces();
  void done(int result) override;

 private:
  void Refill(int64_t keepId);
  void CurrentChanged();
  void SizeColumns();
  QRect ScreenArea() const;
  void ShowError(const std::exception& e);

  TLocationListModel FModel;
  std::unique_ptr<TPlacesChanges> FChanges;
  QString FSeedFolder;
  PlacesTableModel* FTableModel;
  QTableView* FTable;
  QLineEdit* FSearch;
  QComboBox* FContinent;
  QCheckBox* FFavoritesOnly;
  QCheckBox* FMarkFavorite;
  QPushButton* FExpand;
  QPushButton* FOk;
  WorldMapWidget* FMap;
  bool FExpanded = false;
  bool FMapAllowed = false;
  QRect FScreenArea;
  QRect FCollapsedGeometry;  // the window before it was expanded
};

}  // namespace qv::app
