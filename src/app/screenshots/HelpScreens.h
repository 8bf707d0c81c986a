#pragma once
// Pictures of the help window for the screenshot program: the contents, a table page,
// a search and a page opened at one of its headings.
#include <QString>
#include <functional>

class QWidget;

namespace qv::app {

bool SaveHelpScreens(const QString& handbookFolder, const std::function<bool(QWidget&, const QString&)>& save);

}  // namespace qv::app
