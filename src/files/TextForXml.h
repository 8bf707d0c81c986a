#pragma once
// Text that goes into an XML file (documents, spreadsheets, hand-over files) or JSON.
// XML 1.0 allows no control characters other than tab, line feed and carriage return,
// not even as character references, so they are left out rather than making the file
// unreadable; both formats need valid UTF-8.
#include <string>

namespace qv {

// Text as valid UTF-8: every byte that does not begin a well-formed sequence (a stray
// or truncated byte, an overlong form, a surrogate, a value beyond U+10FFFF) and every
// noncharacter (U+FFFE, U+FFFF, U+FDD0..U+FDEF and the last two of each plane) becomes
// U+FFFD, the replacement character. A name typed in Latin-1 ("Z\xfcrich") then shows
// where it went wrong instead of making the whole file unreadable.
std::string ValidUtf8(const std::string& text);

// ValidUtf8, then without the control characters XML does not allow.
std::string WithoutControlCharacters(const std::string& text);

// Text for XML or HTML written by hand (element text and attribute values in double
// quotes): & < > " as entities, control characters left out.
std::string XmlEscaped(const std::string& text);

}  // namespace qv
