#pragma once
// The "Eclipse map" panel: the map of one eclipse with zoom, pan and the whole-eclipse
// view, the local circumstances of the place last clicked, printing and pictures (PNG,
// SVG). A window of its own beside the main window.
#include <QWidget>
#include <memory>

#include "ephemeris/EphemerisContext.h"
#include "maps/MapDrawing.h"
#include "tables/EclipseMapSource.h"

class QLabel;
class QToolBar;

class QPrinter;

namespace qv::app {

class EclipseMapView;

class EclipseMapPanel : public QWidget {
  Q_OBJECT

 public:
  // landFile: the land outline (share/quorvane/Places/Land.txt).
  EclipseMapPanel(const QString& landFile, QWidget* parent = nullptr);

  // Shows the eclipse of `source` with the observer marked.
  void ShowEclipse(TEclipseMapSource source, const std::optional<TMapObserver>& observer);
  // The local circumstances of a place, as a click there shows them.
  void ShowPlace(double lonEast, double lat);

  EclipseMapView* View() const { return FView; }
  QString PlaceText() const;
  const TEclipseMapSource* Source() const { return FSource.get(); }

  // "Save picture...": PNG or SVG by the name's extension, written whole or not at all.
  // Returns an error text, empty on success.
  QString SavePicture(const QString& file) const;
  void Print();
  // Prints the map on `printer` (a PDF file written through a temporary file); returns
  // "" or why it failed.
  QString PrintOn(QPrinter& printer) const;

 private:
  void AskSavePicture();

  TLandRings FLand;
  TEphemerisContext FContext;
  std::unique_ptr<TEclipseMapSource> FSource;
  std::optional<TMapObserver> FObserver;
  EclipseMapView* FView = nullptr;
  QLabel* FPlace = nullptr;
  QToolBar* FTools = nullptr;
};

}  // namespace qv::app
