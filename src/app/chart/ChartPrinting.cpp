/*
 * Renders a widget into an image at a chosen scale, fits an image into a page rectangle, and
 * prints it copy by copy in horizontal bands. A progress callback can cancel the printing between
 * bands. PrintPicture uses FittedPictureRect for its target rectangle and returns an empty string
 * when printing succeeds, or one of the two messages otherwise.
 */
#include "app/chart/ChartPrinting.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

namespace qv::app {

namespace {

// The picture goes to the printer in bands, so the progress moves and Cancel is heard.
constexpr int kBands = 10;

}  // namespace

QImage ChartPicture(QWidget* chart, double scale) {
  if (!chart || chart->width() <= 0 || chart->height() <= 0) return {};
  // Example: a 400x300 widget at scale 2 gives an 800x600 image; the painter is scaled by the same
  // factor, so the widget draws in its own coordinates.
  QImage image((QSizeF(chart->size()) * scale).toSize(), QImage::Format_RGB32);
  if (image.isNull()) return {};
  // Filled with white first, because a newly created QImage holds no defined pixel values.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  chart->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  painter.end();
  return image;
}

QRectF FittedPictureRect(const QSizeF& picture, const QRectF& page) {
  if (picture.isEmpty()) return {};
  // Example: an 800x600 picture in a 1000x1000 page gives scale 1.25 and a 1000x750 rectangle
  // placed 125 below the page top.
  const double scale = std::min(page.width() / picture.width(), page.height() / picture.height());
  const QSizeF size = picture * scale;
  return QRectF(page.left() + (page.width() - size.width()) / 2, page.top() + (page.height() - size.height()) / 2,
                size.width(), size.height());
}

QString PrintPicture(QPrinter& printer, const QImage& picture, int copies,
                     const std::function<bool(int percent)>& progress) {
  if (picture.isNull()) return QString::fromLatin1(kBitmapMessage);
  // A copy count below one prints one copy.
  copies = std::max(copies, 1);
  // The copies are pages of their own; the printer is not to repeat them again.
  printer.setCopyCount(1);
  printer.setPageOrientation(picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPainter painter;
  if (!painter.begin(&printer)) return QString::fromLatin1(kPrintAbortedMessage);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  const QRectF target = FittedPictureRect(picture.size(), page);
  const double scale = target.width() / picture.width();
  for (int copy = 0; copy < copies; ++copy) {
    if (copy > 0) printer.newPage();
    for (int band = 0; band < kBands; ++band) {
      // Integer bounds make the bands meet with no gap; for a height of 1005, band 9 runs from 904
      // to 1005.
      const int top = picture.height() * band / kBands;
      const int bottom = picture.height() * (band + 1) / kBands;
      const QRect source(0, top, picture.width(), bottom - top);
      const QRectF area(target.left(), target.top() + top * scale, target.width(), (bottom - top) * scale);
      painter.drawImage(area, picture, source);
      // The percentage covers all copies: with 2 copies, copy 1 band 4 gives 15*100/20 = 75. A
      // false answer aborts the job.
      if (progress && !progress((copy * kBands + band + 1) * 100 / (copies * kBands))) {
        printer.abort();
        painter.end();
        return QString::fromLatin1(kPrintAbortedMessage);
      }
    }
  }
  if (!painter.end()) return QString::fromLatin1(kPrintAbortedMessage);
  return {};
}

}  // namespace qv::app
