#include "app/program/MainWindowParts.h"

#include "app/chart/ChartPart.h"
#include "app/documents/DocumentCommands.h"
#include "app/handover/SiblingCommands.h"
#include "app/maps/EclipseMapPart.h"
#include "app/output/OutputCommands.h"
#include "app/places/LocationPart.h"
#include "app/settings/SettingsCommands.h"
#include "app/window/AppFolders.h"
#include "app/window/MainWindow.h"

namespace qv::app {

void AttachParts(MainWindow& window) {
  // One line per part: each part's object is a child of the window.
  new ChartPart(window);
  new SettingsCommands(window);
  new DocumentCommands(window);
  new OutputCommands(window);
  new LocationPart(window);
  new SiblingCommands(window);
  AttachEclipseMaps(window);
}

std::unique_ptr<MainWindow> OpenMainWindow(const AppFolders& folders) {
  auto window = std::make_unique<MainWindow>(folders);
  AttachParts(*window);
  // The parts enable their commands from the refreshed status.
  window->RefreshStatus();
  return window;
}

}  // namespace qv::app
