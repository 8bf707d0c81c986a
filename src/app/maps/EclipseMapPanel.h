#pragma once
// The "Eclipse map" panel: the map of one eclipse with zoom, pan and the whole-eclipse
// view, the local circumstances of the place last clicked, printing and pictures (PNG,
// SVG). A window of its own beside the main window.
#include <QWidget>
#include <memory>
#include <optional>

#include "ephemeris/EphemerisContext.h"
#include "maps/MapDrawing.h"
#include "tables/EclipseMapSource.h"

class QLabel;
class QToolBar;

namespace qv::app {

class EclipseMapView;

// The kinds of picture "Save picture..." writes.
enum class MapPictureType { Png, Svg };

// The kind of picture a file name asks for by its extension (any case); nothing for
// other names.
std::optional<MapPictureType> PictureTypeOfFile(const QString& file);

class EclipseMapPanel : public QWidget {
  Q_OBJECT

 public:
  // landFile: the land outline (share/quorvane/Places/Land.txt); pictureFolder: where
  // "Save picture..." starts (the export folder).
  EclipseMapPanel(const QString& landFile, const QString& pictureFolder, QWidget* parent = nullptr);

  // Shows the eclipse of `source` with the observer marked.
  void ShowEclipse(TEclipseMapSource source, const std::optional<TMapObserver>& observer);
  // The local circumstances of a place, as a click there shows them.
  void ShowPlace(double lonEast, double lat);

  EclipseMapView* View() const { return FView; }
  QString PlaceText() const;
  const TEclipseMapSource* Source() const { return FSource.get(); }

  // Writes the map as a picture of `type`, whole or not at all. Returns an error text,
  // empty on success.
  QString SavePicture(const QString& file, MapPictureType type) const;
  // "Save picture...": the file dialog proposes the title as the name; the type chosen
  // there is written, its extension added to a name that has none.
  void AskSavePicture();
  void Print();

 signals:
  // The window was moved or resized (its part keeps its geometry).
  void geometryChanged();

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:

  TLandRings FLand;
  TEphemerisContext FContext;
  std::unique_ptr<TEclipseMapSource> FSource;
  std::optional<TMapObserver> FObserver;
  EclipseMapView* FView = nullptr;
  QLabel* FPlace = nullptr;
  QToolBar* FTools = nullptr;
  QString FPictureFolder;
};

}  // namespace qv::app
