/*
 * Shows one eclipse map and turns wheel, drag and click input into viewport changes or a picked
 * place. The viewport holds zoom, pan and frame size; the frame is the widget minus the legend
 * strip below it. Zooming and panning clamp the viewport and set FUserMoved, which makes a resize
 * keep the user's view instead of fitting the whole eclipse again. A left press and release that
 * moves less than kClickSlop pixels inside the frame is turned back into longitude and latitude
 * and emitted as placeClicked. Render draws for both paintEvent and any other painter of the
 * view's size.
 */
#include "app/maps/EclipseMapView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "app/maps/QtMapCanvas.h"

namespace qv::app {
namespace {

// A press that moves less than this (pixels) is a click, not a drag.
constexpr double kClickSlop = 4;
// ZoomAbout keeps the viewport's zoom between 1 and this.
constexpr double kMaxZoom = 40;

}  // namespace

EclipseMapView::EclipseMapView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("eclipseMapView"));
  setMinimumSize(480, 320);
  // Without mouse tracking, move events come only while a button is held, so mouseMoveEvent sees
  // nothing but drags.
  setMouseTracking(false);
  setCursor(Qt::CrossCursor);
}

// Only the pointers are kept: the caller must keep the map and the land alive while the view shows
// them. A new map also drops the probe cross.
void EclipseMapView::SetMap(const TEclipseMap* map, const TLandRings* land,
                            const std::optional<TMapObserver>& observer) {
  FMap = map;
  FLand = land;
  FObserver = observer;
  FProbe.reset();
  ShowWholeEclipse();
}

void EclipseMapView::SetProbe(const std::optional<TLonLat>& place) {
  FProbe = place;
  update();
}

// Example: a view 580 pixels high whose legend takes 80 at this width gets a 500-pixel frame; the
// minimum of 1 keeps the frame from being empty.
double EclipseMapView::FrameHeight() const {
  return std::max(1.0, height() - (FMap ? MapLegendHeight(*FMap, width()) : 0.0));
}

// Clearing FUserMoved makes later resizes fit the whole eclipse again.
void EclipseMapView::ShowWholeEclipse() {
  FUserMoved = false;
  if (FMap) FView = FitViewport(*FMap, width(), FrameHeight(), FObserver);
  update();
}

void EclipseMapView::ZoomBy(double factor) { ZoomAbout(factor, QPointF(width() / 2.0, FrameHeight() / 2)); }

// Keeps the map point under `at` still: with at.x = 100, PanX = 0 and zoom going from 2 to 4,
// applied = 2 and PanX becomes 100 - 100 * 2 = -100. Because applied is taken after clamping,
// zooming past 40 gives applied = 1 and the pan does not change.
void EclipseMapView::ZoomAbout(double factor, QPointF at) {
  const double zoom = std::clamp(FView.Zoom * factor, 1.0, kMaxZoom);
  const double applied = zoom / FView.Zoom;
  FView.PanX = at.x() - (at.x() - FView.PanX) * applied;
  FView.PanY = at.y() - (at.y() - FView.PanY) * applied;
  FView.Zoom = zoom;
  ClampViewport(FView);
  FUserMoved = true;
  update();
}

void EclipseMapView::Render(QPainter& painter) const {
  painter.fillRect(QRectF(0, 0, width(), height()), Qt::white);
  if (!FMap) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.save();
  // The map is clipped to the frame so that a zoomed map never covers the legend; save and restore
  // keep this clip off the legend.
  painter.setClipRect(QRectF(0, 0, width(), FrameHeight()));
  QtMapCanvas canvas(painter);
  TMapDrawOptions options;
  options.Land = FLand;
  options.Observer = FObserver;
  options.Legend = false;
  DrawEclipseMap(*FMap, FView, options, canvas);
  if (FProbe) {
    // The probe is projected with the current viewport, so its 14-pixel cross follows zoom and
    // pan.
    const TMapXY p = FView.Project(FProbe->Lon, FProbe->Lat);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(QPointF(p.X - 7, p.Y), QPointF(p.X + 7, p.Y));
    painter.drawLine(QPointF(p.X, p.Y - 7), QPointF(p.X, p.Y + 7));
  }
  painter.restore();
  // The legend below the frame, whatever the zoom.
  QtMapCanvas legend(painter);
  DrawMapLegend(*FMap, FView, legend);
}

void EclipseMapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Render(painter);
}

void EclipseMapView::resizeEvent(QResizeEvent*) {
  FView.FrameWidth = width();
  FView.FrameHeight = FrameHeight();
  if (!FUserMoved && FMap) FView = FitViewport(*FMap, width(), FrameHeight(), FObserver);
  ClampViewport(FView);
}

void EclipseMapView::wheelEvent(QWheelEvent* event) {
  // One wheel notch is 120 units and zooms by 1.25; two notches give 1.5625, and negative steps
  // zoom out.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0) ZoomAbout(std::pow(1.25, steps), event->position());
  event->accept();
}

void EclipseMapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  FPressAt = FLastAt = event->position();
  FDragged = false;
}

void EclipseMapView::mouseMoveEvent(QMouseEvent* event) {
  if (!FLastAt) return;
  const QPointF at = event->position();
  // Until the pointer has moved kClickSlop pixels from the press, nothing pans. The first pan then
  // moves by the whole distance from the press point.
  if (!FDragged && QLineF(*FPressAt, at).length() < kClickSlop) return;
  FDragged = true;
  FView.PanX += at.x() - FLastAt->x();
  FView.PanY += at.y() - FLastAt->y();
  ClampViewport(FView);
  FUserMoved = true;
  FLastAt = at;
  update();
}

void EclipseMapView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !FPressAt) return;
  const QPointF at = event->position();
  // A drag, or a release over the legend strip, is not a click. Unproject may give nothing, and
  // then no signal is sent.
  const bool click = !FDragged && at.y() < FrameHeight();
  FPressAt.reset();
  FLastAt.reset();
  if (!click) return;
  if (const std::optional<TLonLat> place = FView.Unproject({at.x(), at.y()})) emit placeClicked(place->Lon, place->Lat);
}

}  // namespace qv::app
