#pragma once
// Screens of printing for the screenshot program: the print choice dialog and the
// preview of the printed report of the window's table.
#include <QString>
#include <functional>

class QWidget;

namespace qv::app {

class MainWindow;

// Passes each window to `save` under its file name. True when every save succeeded.
bool SaveOutputScreens(MainWindow& window, const std::function<bool(QWidget&, const QString&)>& save);

}  // namespace qv::app
