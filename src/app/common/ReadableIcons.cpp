/*
 * Wraps an icon in an icon engine that repaints its grey and dark pixels in the palette's text
 * colour, but only while the application palette is dark. The palette is read each time a pixmap
 * is asked for, so the icon follows a later palette change. ThemeOrReadableGlyph uses the wrapper
 * only when the desktop theme has no icon of that name. ReadableTitleButtonsStyle applies it to
 * three of the glyphs the proxied style hands out and passes every other icon through.
 */
#include "app/common/ReadableIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyleFactory>

namespace qv::app {

namespace {

// Judged by HSL lightness of the window colour: the dark theme's window (45, 45, 48) gives about
// 0.18, so it counts as dark.
bool DarkPalette(const QPalette& palette) { return palette.color(QPalette::Window).lightnessF() < 0.5; }

// Grey and dark pixels take the ink, keeping their opacity; coloured ones stay.
QPixmap Recoloured(const QPixmap& pixmap, const QColor& ink) {
  // Converting to ARGB32 lets each scan line be read as one QRgb per pixel, whatever format the
  // source pixmap had.
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = QColor::fromRgba(line[x]);
      // Transparent pixels, pixels with saturation above 60 and pixels with value above 200 are
      // kept: grey (100, 100, 100) has saturation 0 and value 100 and takes the ink, while red
      // (200, 30, 30) has saturation 216 and stays.
      if (c.alpha() == 0 || c.hsvSaturation() > 60 || c.value() > 200) continue;
      line[x] = qRgba(ink.red(), ink.green(), ink.blue(), c.alpha());
    }
  }
  QPixmap result = QPixmap::fromImage(image);
  // Without the source's device pixel ratio a high-DPI pixmap would be drawn at a multiple of its
  // size.
  result.setDevicePixelRatio(pixmap.devicePixelRatio());
  return result;
}

class ReadableGlyphEngine : public QIconEngine {
 public:
  explicit ReadableGlyphEngine(QIcon glyph) : FGlyph(std::move(glyph)) {}

  // The clone wraps the same glyph, so copies of the icon keep the recolouring.
  QIconEngine* clone() const override { return new ReadableGlyphEngine(FGlyph); }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // The pixmap is asked for in device pixels (the rect times the device's ratio) so it stays
    // sharp once drawn into the logical rect.
    painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const QPalette palette = QApplication::palette();
    // The glyph is always taken in Normal mode; on a dark palette the disabled look comes from the
    // Disabled text colour rather than the toolkit's greying.
    QPixmap base = FGlyph.pixmap(size, QIcon::Normal, state);
    if (DarkPalette(palette)) {
      const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
      return Recoloured(base, palette.color(group, QPalette::WindowText));
    }
    // On a light palette the glyph is returned as the style drew it, with the toolkit's own
    // rendering for modes other than Normal.
    return mode == QIcon::Normal ? base : FGlyph.pixmap(size, mode, state);
  }

  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return FGlyph.actualSize(size, mode, state);
  }

  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return FGlyph.availableSizes(mode, state);
  }

 private:
  QIcon FGlyph;
};

}  // namespace

QIcon ReadableGlyph(const QIcon& glyph) { return QIcon(new ReadableGlyphEngine(glyph)); }

QIcon ThemeOrReadableGlyph(const char* name, QStyle::StandardPixmap fallback) {
  const QString theme = QString::fromLatin1(name);
  if (QIcon::hasThemeIcon(theme)) return QIcon::fromTheme(theme);
  return ReadableGlyph(QApplication::style()->standardIcon(fallback));
}

ReadableTitleButtonsStyle::ReadableTitleButtonsStyle() = default;

QIcon ReadableTitleButtonsStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                              const QWidget* widget) const {
  // Only the title-bar close and normal buttons and the dock-widget close button are wrapped.
  const QIcon base = QProxyStyle::standardIcon(icon, option, widget);
  switch (icon) {
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
    case SP_DockWidgetCloseButton:
      return ReadableGlyph(base);
    default:
      return base;
  }
}

}  // namespace qv::app
