#include "app/help/HelpController.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include "app/help/HelpTopics.h"
#include "app/help/HelpWindow.h"

namespace qv::app {

HelpController::HelpController(const QString& folder, QWidget* window)
    : QObject(window), FFolder(folder), FMainWindow(window) {
  qApp->installEventFilter(this);
}

HelpController::~HelpController() {
  if (qApp) qApp->removeEventFilter(this);
}

HelpWindow* HelpController::ShowPage(const QString& page) {
  QWidget* modal = QApplication::activeModalWidget();
  HelpWindow* window = nullptr;
  if (modal && modal != FMainWindow) {
    if (FDialogWindow && FDialogWindow->parentWidget() != modal) delete FDialogWindow;
    if (!FDialogWindow) FDialogWindow = new HelpWindow(FFolder, modal);
    window = FDialogWindow;
  } else {
    if (!FWindow) FWindow = new HelpWindow(FFolder, FMainWindow);
    window = FWindow;
  }
  window->ShowPage(page);
  FLast = window;
  return window;
}

HelpWindow* HelpController::Window() const { return FLast; }

bool HelpController::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return QObject::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  QWidget* top = widget ? widget->window() : nullptr;
  // The main window's own F1 is its "Documentation" command; the help window has its page.
  if (!top || top == FMainWindow || qobject_cast<HelpWindow*>(top)) return QObject::eventFilter(watched, event);
  // A dialog shows its page (the contents when it has none); another window of the
  // program only when the handbook has a page for it.
  const QString page = DialogPage(top);
  if (!qobject_cast<QDialog*>(top) && page.isEmpty()) return QObject::eventFilter(watched, event);
  ShowPage(page);
  return true;
}

}  // namespace qv::app
