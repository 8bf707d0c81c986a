#include "app/MainWindowParts.h"

#include "app/MainWindow.h"

namespace qv::app {

void AttachParts(MainWindow& window) {
  // One line per part: each part's object is a child of the window.
  (void)window;
}

}  // namespace qv::app
