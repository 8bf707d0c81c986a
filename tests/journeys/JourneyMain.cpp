// The journeys' program: the program's own application object (with its general error
// handler) on the offscreen platform, then the journeys one after another.
#include <gtest/gtest.h>

#include "app/window/ProgramApplication.h"
#include "app/window/ProgramIcon.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qv::app::ProgramApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setWindowIcon(qv::app::ProgramIcon());
  // A journey ends the program's window itself; the test program goes on.
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
