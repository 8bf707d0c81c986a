/*
 * A tool button whose icon is a bar of the current colour and whose instant popup menu holds a
 * two-row grid of palette swatches above a "More Colors..." entry that opens QColorDialog. Both
 * ways of picking go through SetColor, which stores FColor and repaints the icon, and then emit
 * colorChanged; a direct SetColor call repaints without emitting. Paint uses FShowsColor to choose
 * between the colour and the button face colour.
 */
#include "app/settings/ColorChooser.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

#include "app/settings/ColorsDialog.h"
#include "app/window/GridColors.h"

namespace qv::app {

namespace {

// The palette: the sixteen classic colours and a few greys.
constexpr TColor kPalette[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                               0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

QIcon Swatch(const QColor& color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(color);
  QPainter painter(&pixmap);
  painter.setPen(Qt::gray);
  // The outline runs from 0 to 15, so it stays inside the 16-pixel pixmap.
  painter.drawRect(0, 0, 15, 15);
  return QIcon(pixmap);
}

}  // namespace

ColorChooser::ColorChooser(TColor color, QWidget* parent) : QToolButton(parent), FColor(color) {
  setPopupMode(QToolButton::InstantPopup);
  setIconSize(QSize(40, 14));
  auto* menu = new QMenu(this);
  auto* grid = new QWidget(menu);
  auto* layout = new QGridLayout(grid);
  layout->setSpacing(2);
  layout->setContentsMargins(4, 4, 4, 4);
  int i = 0;
  for (TColor c : kPalette) {
    auto* button = new QToolButton(grid);
    button->setIcon(Swatch(ToQColor(c)));
    button->setAutoRaise(true);
    // The lambda captures c by value, so each swatch sets its own palette entry; the popup is
    // closed before the colour changes.
    connect(button, &QToolButton::clicked, this, [this, menu, c] {
      menu->close();
      SetColor(c);
      emit colorChanged(c);
    });
    // Sixteen entries fill two rows of eight; for example, index 9 goes to row 1, column 1.
    layout->addWidget(button, i / 8, i % 8);
    ++i;
  }
  auto* gridAction = new QWidgetAction(menu);
  gridAction->setDefaultWidget(grid);
  menu->addAction(gridAction);
  menu->addSeparator();
  connect(menu->addAction(tr("More Colors...")), &QAction::triggered, this, [this] {
    const QColor chosen = QColorDialog::getColor(ToQColor(FColor), this);
    // QColorDialog returns an invalid colour when it is cancelled, so a cancel changes nothing and
    // emits nothing.
    if (!chosen.isValid()) return;
    SetColor(FromQColor(chosen));
    emit colorChanged(FColor);
  });
  setMenu(menu);
  // The first paint comes after setIconSize, because Paint sizes its pixmap from iconSize().
  Paint();
}

void ColorChooser::SetColor(TColor color) {
  FColor = color;
  Paint();
}

void ColorChooser::SetShowsColor(bool shows) {
  FShowsColor = shows;
  Paint();
}

void ColorChooser::Paint() {
  QPixmap pixmap(iconSize());
  pixmap.fill(FShowsColor ? ToQColor(FColor) : palette().color(QPalette::Button));
  QPainter painter(&pixmap);
  painter.setPen(Qt::darkGray);
  // The width - 1 and height - 1 keep the outline inside the pixmap.
  painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
  setIcon(QIcon(pixmap));
}

}  // namespace qv::app
