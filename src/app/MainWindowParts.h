#pragma once
// The parts of the program that attach to the main window (chart, documents and
// configuration, places, export and printing, the sibling hand-over, the settings
// dialogs): each takes over its commands and follows the window's signals.
namespace qv::app {

class MainWindow;

// Called once at the end of the main window's construction.
void AttachParts(MainWindow& window);

}  // namespace qv::app
