#pragma once
// The desktop program's start once the application object exists: folders, the
// catalogue, Delta T, the About window while the window loads, the main window with
// its parts, the catalogue question when there is none, the default table, then the
// configuration and the previous run's settings or the document named on the command
// line. The program and the user-journey tests start the window through this one path.
#include <memory>

namespace qv::app {

class MainWindow;
struct ProgramCommandLine;

// Starts the window as the program does (any question on the way is asked in a modal
// window). Null when the program was asked to end meanwhile (a signal).
std::unique_ptr<MainWindow> StartProgramWindow(const ProgramCommandLine& commandLine);

}  // namespace qv::app
