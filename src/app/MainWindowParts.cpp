#include "app/MainWindowParts.h"

#include "app/ChartPart.h"
#include "app/DocumentCommands.h"
#include "app/LocationPart.h"
#include "app/MainWindow.h"
#include "app/OutputCommands.h"
#include "app/SettingsCommands.h"
#include "app/SiblingCommands.h"

namespace qv::app {

void AttachParts(MainWindow& window) {
  // One line per part: each part's object is a child of the window.
  new ChartPart(window);
  new SettingsCommands(window);
  new DocumentCommands(window);
  new OutputCommands(window);
  new LocationPart(window);
  new SiblingCommands(window);
}

}  // namespace qv::app
