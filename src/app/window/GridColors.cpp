#include "app/window/GridColors.h"

#include <QApplication>
#include <QPalette>

namespace qv::app {

namespace {

// The system colours the program's colour settings use, by their classic index.
QColor SystemColor(unsigned index) {
  const QPalette palette = QApplication::palette();
  switch (index) {
    case 5: return palette.color(QPalette::Base);              // window background
    case 8: return palette.color(QPalette::Text);              // window text
    case 13: return palette.color(QPalette::Highlight);        // selection
    case 14: return palette.color(QPalette::HighlightedText);  // selected text
    case 15: return palette.color(QPalette::Button);           // button face
    case 23: return palette.color(QPalette::ToolTipText);      // info text
    case 24: return palette.color(QPalette::ToolTipBase);      // info background
    default: return palette.color(QPalette::Window);
  }
}

}  // namespace

QColor ToQColor(TColor color) {
  if ((color >> 24) == 0xFF) return SystemColor(color & 0xFFu);
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

bool PaletteIsDark() { return QApplication::palette().color(QPalette::Base).lightness() < 128; }

QColor ShownColor(TColor color) {
  if (!PaletteIsDark()) return ToQColor(color);
  const QPalette palette = QApplication::palette();
  switch (color) {
    case 0xFFFFFF: return palette.color(QPalette::Base);           // cell and chart background
    case 0xF0F0F0: return palette.color(QPalette::AlternateBase);  // alternate cell background
    case 0xE8E8E8: return palette.color(QPalette::Button);         // header cells
    case 0x800000:                                                // font, chart markers
    case 0x000000: return palette.color(QPalette::Text);           // chart axes
    case 0x808080:                                                // font (lowlight)
    case 0xC0C0C0: return palette.color(QPalette::PlaceholderText);  // chart grid and line
    case 0xFF0000: return palette.color(QPalette::Link);           // font (highlighted)
    case 0xF0CAA6: return palette.color(QPalette::Highlight);      // active cell
    default: return ToQColor(color);
  }
}

}  // namespace qv::app
