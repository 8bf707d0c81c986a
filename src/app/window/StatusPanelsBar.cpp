#include "app/window/StatusPanelsBar.h"

#include <QMouseEvent>

namespace qv::app {

void StatusPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
  QLabel::mousePressEvent(event);
}

StatusPanelsBar::StatusPanelsBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(true);
  for (int i = 0; i < static_cast<int>(FPanels.size()); ++i) {
    auto* panel = new StatusPanel(this);
    panel->setObjectName(QStringLiteral("statusPanel%1").arg(i + 1));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setCursor(Qt::PointingHandCursor);
    connect(panel, &StatusPanel::clicked, this, [this, i] { emit panelClicked(i); });
    FPanels[static_cast<std::size_t>(i)] = panel;
    addWidget(panel);
  }
}

void StatusPanelsBar::SetPanels(const TStatusPanels& panels) {
  for (std::size_t i = 0; i < FPanels.size(); ++i) {
    StatusPanel* panel = FPanels[i];
    const QString text = QString::fromStdString(panels[i]);
    panel->setText(text);
    // Text plus 10 pixels (and the frame); an empty panel takes no room.
    const int width = StatusPanelWidth(panels[i], panel->fontMetrics().horizontalAdvance(text));
    panel->setVisible(width > 0);
    if (width > 0) panel->setFixedWidth(width + 2 * panel->frameWidth());
  }
}

}  // namespace qv::app
