#pragma once
// The handbook attached to the main window: "Documentation" (F1) opens the contents,
// "Table help..." (Ctrl+F1) the page of the table type shown, and F1 in any dialog that
// dialog's page.
#include <QObject>

namespace qv::app {

class HelpController;
class MainWindow;

class HelpPart : public QObject {
  Q_OBJECT
 public:
  explicit HelpPart(MainWindow& window);
  HelpController& Controller() { return *FController; }

 private:
  HelpController* FController;
};

}  // namespace qv::app
