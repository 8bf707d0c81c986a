/*
 * Builds a status bar of nine clickable label panels, followed by a note label that stretches.
 * Each click is forwarded as panelClicked with the panel's zero-based index. SetPanels and SetNote
 * refresh the text, the accessible names and the widths.
 */
#include "app/window/StatusPanelsBar.h"

#include <QMouseEvent>

namespace qv::app {

namespace {

// What each panel shows, for a screen reader (the panel's text is its value).
const char* const kPanelNames[] = {"Body",         "Time range", "Time scale", "Delta T source", "Equinox",
                                   "Location",     "Eclipse filter", "Azimuth mode", "Refraction"};
// Indexed in step with kPanelNames and the panels, so both arrays need one entry for each of the
// nine panels.
const char* const kPanelActions[] = {"choose the body",       "change the time range",
                                     "change the time scale or shift", "change the Delta T table",
                                     "switch the equinox",   "choose the place",
                                     "change the eclipse filter", "switch the azimuth mode",
                                     "change the refraction or the rise and set settings"};

}  // namespace

void StatusPanel::mousePressEvent(QMouseEvent* event) {
  // The signal goes first, then the base handler, so the label's usual press handling is kept.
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
    panel->setAccessibleName(tr(kPanelNames[i]));
    panel->setAccessibleDescription(tr("Click to %1").arg(tr(kPanelActions[i])));
    // i is captured by value, so each lambda keeps its own index: the third panel emits
    // panelClicked(2).
    connect(panel, &StatusPanel::clicked, this, [this, i] { emit panelClicked(i); });
    FPanels[static_cast<std::size_t>(i)] = panel;
    addWidget(panel);
  }
  FNote = new StatusPanel(this);
  FNote->setObjectName(QStringLiteral("statusNote"));
  FNote->hide();
  // A stretch of 1 lets the note take whatever width the fixed-width panels leave.
  addWidget(FNote, 1);
}

void StatusPanelsBar::SetNote(const QString& note) {
  FNote->setText(note);
  FNote->setAccessibleName(note);
  // An empty note hides the label, so it takes no room.
  FNote->setVisible(!note.isEmpty());
}

// Reads panels[i] for each of the nine slots, so TStatusPanels must supply at least nine entries.
void StatusPanelsBar::SetPanels(const TStatusPanels& panels) {
  for (std::size_t i = 0; i < FPanels.size(); ++i) {
    StatusPanel* panel = FPanels[i];
    const QString text = QString::fromStdString(panels[i]);
    panel->setText(text);
    panel->setAccessibleName(tr(kPanelNames[i]) + QStringLiteral(": ") + text);
    // Text plus 10 pixels (and the frame); an empty panel takes no room.
    const int width = StatusPanelWidth(panels[i], panel->fontMetrics().horizontalAdvance(text));
    panel->setVisible(width > 0);
    // The fixed width adds the frame on both sides: a width of 60 with a 1-pixel frame gives a
    // 62-pixel panel.
    if (width > 0) panel->setFixedWidth(width + 2 * panel->frameWidth());
  }
}

}  // namespace qv::app
