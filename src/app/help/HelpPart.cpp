/*
 * Attaches the handbook to the main window: a HelpController is made for the handbook folder of
 * the program data, and the window's "documentation" and "tableHelp" commands are taken over to
 * show the contents page or the page of the table type shown.
 */
#include "app/help/HelpPart.h"

#include <QAction>

#include "app/help/HandbookPages.h"
#include "app/help/HelpController.h"
#include "app/help/HelpTopics.h"
#include "app/window/AppFolders.h"
#include "app/window/MainWindow.h"

namespace qv::app {

namespace {

// The window's own answer to these commands (a note that no handbook is there) gives
// way to the handbook.
QAction* TakeOver(MainWindow& window, const QString& name) {
  QAction* action = window.TakeOverCommand(name);
  // Cutting every connection from the action to the window removes the window's own answer, so a
  // trigger reaches only the handbook.
  if (action) QObject::disconnect(action, &QAction::triggered, &window, nullptr);
  return action;
}

}  // namespace

HelpPart::HelpPart(MainWindow& window)
    : QObject(&window), FController(new HelpController(HandbookFolder(window.Folders().Program), &window)) {
  setObjectName(QStringLiteral("helpPart"));
  if (QAction* documentation = TakeOver(window, QStringLiteral("documentation")))
    connect(documentation, &QAction::triggered, this,
            [this] { FController->ShowPage(QString::fromLatin1(kContentsPage)); });
  if (QAction* tableHelp = TakeOver(window, QStringLiteral("tableHelp")))
    connect(tableHelp, &QAction::triggered, this, [this, &window] {
      // TablePage turns any type outside its list into the contents page, so an unknown table type
      // still opens the handbook.
      FController->ShowPage(TablePage(static_cast<int>(window.Engine().GetTableType())));
    });
}

}  // namespace qv::app
