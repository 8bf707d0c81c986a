#pragma once
// Pictures of the eclipse map panel for the screenshot program: the total solar
// eclipse of 2024 April 8 seen from Dallas, the annular eclipse of 2023 October 14 and
// the total lunar eclipse of 2025 March 14, each opened from its canon row.
#include <QString>
#include <functional>

class QWidget;

namespace qv::app {

class MainWindow;

bool SaveEclipseMapScreens(MainWindow& window, const std::function<bool(QWidget&, const QString&)>& save);

}  // namespace qv::app
