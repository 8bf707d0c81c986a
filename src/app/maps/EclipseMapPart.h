#pragma once
// "Eclipse map": the command on the grid's context menu and in the Chart menu for the
// rows of the two eclipse canons and the two local eclipse tables. It finds the row's
// eclipse in the catalogue by its lunation and shows its map in the eclipse map panel.
// The part attaches to the main window through the window's accessors; the window
// does not know it.
#include <QObject>

class QAction;

namespace qv::app {

class EclipseMapPanel;
class MainWindow;

class EclipseMapPart : public QObject {
  Q_OBJECT

 public:
  explicit EclipseMapPart(MainWindow& window);

  QAction* Command() const { return FAction; }
  // Shows the map of the current row's eclipse; false (with a message) when the row
  // has none in the catalogue.
  bool ShowCurrentRow();
  EclipseMapPanel* Panel() const { return FPanel; }

 private:
  void Refresh();

  MainWindow& FWindow;
  QAction* FAction = nullptr;
  EclipseMapPanel* FPanel = nullptr;
};

// Creates the part once for the window (the program's start and the screenshot program).
EclipseMapPart* AttachEclipseMaps(MainWindow& window);

}  // namespace qv::app
