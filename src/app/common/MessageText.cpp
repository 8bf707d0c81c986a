/*
 * Converts engine text to a QString, turning each "\r\n" into "\n".
 */
#include "app/common/MessageText.h"

namespace qv::app {

QString MessageText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

}  // namespace qv::app
