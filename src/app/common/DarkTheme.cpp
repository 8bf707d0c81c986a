/*
 * Switches the whole application to the Fusion style and installs one dark palette built from a
 * few base colours, with dimmer text for disabled widgets.
 */
#include "app/common/DarkTheme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace qv::app {

void UseDarkDesktopTheme() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette p;
  const QColor window(45, 45, 48), base(30, 30, 32), text(225, 225, 225), button(60, 60, 64);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, QColor(40, 40, 44));
  p.setColor(QPalette::ToolTipBase, QColor(60, 60, 40));
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::Link, QColor(110, 170, 255));
  p.setColor(QPalette::Highlight, QColor(50, 100, 170));
  p.setColor(QPalette::HighlightedText, Qt::white);
  // The calls above without a group set every colour group, so these Disabled colours must come
  // after them or they would be overwritten.
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
  QApplication::setPalette(p);
}

}  // namespace qv::app
