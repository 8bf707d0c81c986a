#pragma once
// The program's application object: the one general error handler. An error that
// escapes a command is shown in a message box and the program goes on; the table and
// the settings stay as the failed command left them.
#include <QApplication>

namespace qv::app {

class ProgramApplication : public QApplication {
  Q_OBJECT

 public:
  ProgramApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qv::app
