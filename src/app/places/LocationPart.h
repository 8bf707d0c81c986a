#pragma once
// The "Location..." command: the "Location database" window over the user's places
// store; on OK the engine takes the chosen place as the observer and recalculates.
#include <QObject>

#include "app/window/AppFolders.h"
#include "observer/ObserverData.h"

class QWidget;

namespace qv::app {

class MainWindow;

// Runs the "Location database" window for `observer`: opens (on the first run
// creates) the places store of `folders`, moves to the observer's place or offers to
// add it, and on OK writes the chosen place into `observer`. Returns true when a place
// was chosen. A store that cannot be opened is reported ("Error opening database.")
// and leaves the observer as it was. `expanded`, when given, is the map state in and
// out.
bool EditObserver(QWidget* parent, const AppFolders& folders, TObserverData& observer, bool* expanded = nullptr);

class LocationPart : public QObject {
  Q_OBJECT

 public:
  explicit LocationPart(MainWindow& window);

 private:
  void ChooseLocation();

  MainWindow& FWindow;
};

}  // namespace qv::app
