#pragma once
// Engine texts in message boxes.
#include <QString>
#include <string>

namespace qv::app {

// The engine's texts mark line breaks with "\r\n"; message boxes want "\n".
QString MessageText(const std::string& text);

}  // namespace qv::app
