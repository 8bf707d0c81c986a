/*
 * Builds a frameless, application-modal dialog with a label, an indeterminate progress bar and a
 * Cancel button. Cancel and Escape only set a flag, which callers poll and clear, so neither of
 * them hides the dialog.
 */
#include "app/window/ProgressWindow.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "tables/EngineHost.h"

namespace qv::app {

ProgressWindow::ProgressWindow(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("progressWindow"));
  // Application modality blocks input to every other window while the dialog is shown, leaving
  // Cancel as the only control that acts.
  setWindowModality(Qt::ApplicationModal);
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Box);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(new QLabel(QString::fromUtf8(kProgressText), frame));
  auto* busy = new QProgressBar(frame);
  busy->setRange(0, 0);  // no percentage: a busy indicator
  busy->setTextVisible(false);
  layout->addWidget(busy);
  FCancel = new QPushButton(tr("Cancel"), frame);
  layout->addWidget(FCancel, 0, Qt::AlignHCenter);
  connect(FCancel, &QPushButton::clicked, this, [this] { FCancelRequested = true; });
  setFixedWidth(280);
}

void ProgressWindow::ShowCentred() {
  // Reset here so that a Cancel left over from an earlier run does not cancel the next calculation
  // at once.
  FCancelRequested = false;
  adjustSize();
  if (QWidget* owner = parentWidget()) {
    const QPoint centre = owner->mapToGlobal(owner->rect().center());
    move(centre - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
}

// Replaces the default close on Escape or on a close request; the window stays until its owner
// hides it.
void ProgressWindow::reject() { FCancelRequested = true; }

}  // namespace qv::app
