#pragma once
// Text that goes into an XML file (documents, spreadsheets, hand-over files). XML 1.0
// allows no control characters other than tab, line feed and carriage return, not even
// as character references, so they are left out rather than making the file unreadable.
#include <string>

namespace qv {

std::string WithoutControlCharacters(const std::string& text);

// Text for XML or HTML written by hand (element text and attribute values in double
// quotes): & < > " as entities, control characters left out.
std::string XmlEscaped(const std::string& text);

}  // namespace qv
