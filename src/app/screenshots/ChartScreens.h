#pragma once
// Screens of the column chart for the screenshot program: three table types, each
// charted with a regression curve, and the chart's two dialogs.
#include <QString>
#include <functional>

class QWidget;

namespace qv::app {

class MainWindow;

// Calculates each table, charts one column with its regression and passes the window
// (then each dialog) to `save` under its file name. True when every save succeeded.
bool SaveChartScreens(MainWindow& window, const std::function<bool(QWidget&, const QString&)>& save);

}  // namespace qv::app
