#pragma once
// The windows of the "Location..." command rendered for the screenshots program, over
// a store made from the shipped seed in a temporary folder.
#include <QString>
#include <functional>

class QWidget;

namespace qv::app {

struct AppFolders;

// Renders "Location database" (plain and expanded with the map), the place editor, the
// rules list and the rule editor through `save` (widget, file name). False when a
// window could not be rendered.
bool SaveLocationScreens(QWidget* parent, const AppFolders& folders,
                         const std::function<bool(QWidget&, const QString&)>& save);

}  // namespace qv::app
