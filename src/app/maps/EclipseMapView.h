#pragma once
// The eclipse map on screen: drawn by the map drawing of the core on the Robinson
// projection; the wheel zooms about the pointer, dragging pans, a click names a place.
#include <QWidget>
#include <optional>

#include "maps/MapDrawing.h"

namespace qv::app {

class EclipseMapView : public QWidget {
  Q_OBJECT

 public:
  explicit EclipseMapView(QWidget* parent = nullptr);

  // The map and the land to draw (both kept by the caller); shows the whole eclipse.
  void SetMap(const TEclipseMap* map, const TLandRings* land, const std::optional<TMapObserver>& observer);
  // The place last clicked, marked with a cross; nothing clears it.
  void SetProbe(const std::optional<TLonLat>& place);
  void ZoomBy(double factor);
  void ShowWholeEclipse();
  const TMapViewport& Viewport() const { return FView; }
  // The map as shown, drawn on any painter whose device is the view's size.
  void Render(QPainter& painter) const;
  QSize sizeHint() const override { return {960, 580}; }

 signals:
  void placeClicked(double lonEast, double lat);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ZoomAbout(double factor, QPointF at);
  double FrameHeight() const;

  const TEclipseMap* FMap = nullptr;
  const TLandRings* FLand = nullptr;
  std::optional<TMapObserver> FObserver;
  std::optional<TLonLat> FProbe;
  TMapViewport FView;
  bool FUserMoved = false;  // zoomed or panned: a resize keeps the view instead of fitting
  std::optional<QPointF> FPressAt, FLastAt;
  bool FDragged = false;
};

}  // namespace qv::app
