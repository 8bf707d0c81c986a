#pragma once
// F1 everywhere: opens the handbook at the page that fits where the user is. In a
// dialog (or the eclipse map's window) F1 shows its page; the main window's "Documentation" (F1) shows the
// contents and "Table help" (Ctrl+F1) the page of the table type shown.
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace qv::app {

class HelpWindow;

class HelpController : public QObject {
  Q_OBJECT
 public:
  // `folder`: the handbook's folder; `window`: the main window, parent of the help window.
  HelpController(const QString& folder, QWidget* window);
  ~HelpController() override;

  // Shows `page` (see HelpWindow::ShowPage). While a modal dialog is open the help window
  // belongs to that dialog, since a modal dialog blocks input to every other window.
  HelpWindow* ShowPage(const QString& page);
  // The help window shown last (null before the first).
  HelpWindow* Window() const;

 protected:
  // F1 while a dialog or the eclipse map's window is active: its page.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString FFolder;
  QWidget* FMainWindow;
  QPointer<HelpWindow> FWindow;        // the help window of the main window
  QPointer<HelpWindow> FDialogWindow;  // the one of a modal dialog, closed with it
  QPointer<HelpWindow> FLast;
};

}  // namespace qv::app
