#pragma once
// The parts of the program that attach to the main window (chart, documents and
// configuration, places, export and printing, the sibling hand-over, the settings
// dialogs, the eclipse map): each takes over its commands and follows the window's
// signals. The window knows none of them; the program puts them together here.
#include <memory>

namespace qv::app {

struct AppFolders;
class MainWindow;

// Attaches every part to a newly made window.
void AttachParts(MainWindow& window);

// The main window with every part attached, its status and commands refreshed: what
// the program, the screenshot renderer, the wiring tests and the timings open.
std::unique_ptr<MainWindow> OpenMainWindow(const AppFolders& folders);

}  // namespace qv::app
