#pragma once
// The world map of the "Location database" window: the land in the Robinson
// projection on 527 x 266 pixels, the current place marked by a 3 x 3 red square.
#include <QWidget>

#include "observer/RobinsonMap.h"

namespace qv::app {

class WorldMapWidget : public QWidget {
  Q_OBJECT

 public:
  // `landFile`: the land outline (share/quorvane/Places/Land.txt).
  explicit WorldMapWidget(const QString& landFile, QWidget* parent = nullptr);

  // Longitude degrees east, latitude degrees north.
  void SetMarker(double lon, double lat);
  void ClearMarker();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TLandRings FLand;
  bool FHasMarker = false;
  TMapPixel FMarker;
};

}  // namespace qv::app
