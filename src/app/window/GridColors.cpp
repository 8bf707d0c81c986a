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

}  // namespace qv::app
