#pragma once
// Icons that stay readable under any palette. The style's own glyphs (the media arrows
// that stand in for "first" and "last" where the desktop has no icon theme, the close
// and float buttons of a panel's title) are dark grey: on a dark palette they would
// vanish. These glyphs are repainted in the palette's text colour whenever the palette
// is dark; coloured icons and light palettes are left as they are.
#include <QIcon>
#include <QProxyStyle>

namespace qv::app {

// The glyph in the text colour of the palette current when it is painted (grey pixels
// only; the disabled look as the toolkit makes it).
QIcon ReadableGlyph(const QIcon& glyph);

// The theme's icon `name` when the desktop has one, else the style's glyph made
// readable.
QIcon ThemeOrReadableGlyph(const char* name, QStyle::StandardPixmap fallback);

// A style for panels whose title buttons (close, float) follow the palette.
class ReadableTitleButtonsStyle : public QProxyStyle {
  Q_OBJECT

 public:
  ReadableTitleButtonsStyle();
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace qv::app
