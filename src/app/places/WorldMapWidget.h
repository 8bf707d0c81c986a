#pragma once
// The world map of the "Location database" window: the land in the Robinson
// projection on 527 x 266 pixels, the current place marked by a red crosshair with
// its name, and a click on the map reported as the longitude and latitude there.
#include <QString>
#include <QWidget>

#include "observer/RobinsonMap.h"

namespace qv::app {

class WorldMapWidget : public QWidget {
  Q_OBJECT

 public:
  // The crosshair's arms reach this many pixels from the place (11 pixels across).
  static constexpr int MarkerArm = 5;

  // `landFile`: the land outline (share/quorvane/Places/Land.txt).
  explicit WorldMapWidget(const QString& landFile, QWidget* parent = nullptr);

  // Longitude degrees east, latitude degrees north, and the name shown beside it.
  void SetMarker(double lon, double lat, const QString& name);
  void ClearMarker();
  bool HasMarker() const { return FHasMarker; }
  TMapPixel Marker() const { return FMarker; }

 signals:
  // A click on the globe (clicks beside it report nothing).
  void clicked(double lon, double lat);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TLandRings FLand;
  bool FHasMarker = false;
  TMapPixel FMarker;
  QString FName;
};

}  // namespace qv::app
