/*
 * Paints the program icon at any pixel size, with every coordinate a fraction of that size, then
 * gathers five fixed sizes into one QIcon.
 */
#include "app/window/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace qv::app {

QPixmap ProgramPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The disc is inset by 4% on each side, so at size 32 it spans about 1.28 to 30.72 pixels and
  // its antialiased edge stays inside the pixmap.
  const QRectF disc(size * 0.04, size * 0.04, size * 0.92, size * 0.92);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1B, 0x2A, 0x4A));
  p.drawEllipse(disc);
  // Crescent: a golden disc minus a shifted one.
  QPainterPath moon;
  moon.addEllipse(QRectF(size * 0.22, size * 0.22, size * 0.50, size * 0.50));
  QPainterPath shadow;
  shadow.addEllipse(QRectF(size * 0.34, size * 0.16, size * 0.46, size * 0.46));
  p.setBrush(QColor(0xF2, 0xC1, 0x4E));
  p.drawPath(moon.subtracted(shadow));
  // Orbit.
  p.setBrush(Qt::NoBrush);
  // The pen width grows with the size: 0.5 pixels at 16, 4 pixels at 128.
  p.setPen(QPen(QColor(0x9F, 0xB8, 0xE0), size / 32.0));
  p.drawEllipse(QRectF(size * 0.12, size * 0.40, size * 0.76, size * 0.30));
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128}) icon.addPixmap(ProgramPixmap(size));
  return icon;
}

}  // namespace qv::app
