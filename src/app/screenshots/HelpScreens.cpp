#include "app/screenshots/HelpScreens.h"

#include <QApplication>
#include <QLineEdit>

#include "app/help/HelpWindow.h"

namespace qv::app {

bool SaveHelpScreens(const QString& handbookFolder, const std::function<bool(QWidget&, const QString&)>& save) {
  HelpWindow help(handbookFolder);
  help.resize(1100, 760);
  // Shown as the program shows it: fitted to the screen.
  help.show();
  struct Shot {
    const char* Page;
    const char* Search;
    const char* Name;
  };
  const Shot shots[] = {{"index.md", "", "help-contents"},
                        {"table-07-local-solar-eclipses.md", "", "help-table-07"},
                        {"accuracy.md#eclipse-canons", "", "help-accuracy"},
                        {"finding-events.md", "Besselian elements", "help-search"}};
  bool ok = true;
  for (const Shot& shot : shots) {
    help.findChild<QLineEdit*>(QStringLiteral("helpSearch"))->setText(QString::fromLatin1(shot.Search));
    help.ShowPage(QString::fromLatin1(shot.Page));
    // The page is laid out and scrolled once the pending events have run.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ok = save(help, QString::fromLatin1(shot.Name)) && ok;
  }
  return ok;
}

}  // namespace qv::app
