#pragma once
// File names proposed from captions and titles ("New moon / Geocentric distance"):
// a caption may hold characters that a file name cannot (the folder separator) or
// that other systems refuse, so a proposed name is made safe before a dialog shows it.
#include <string>

namespace qv {

// `text` as a file name without folder: "/", "\", ":", "*", "?", '"', "<", ">", "|"
// and control characters become "-"; blanks and dots at either end are dropped (a
// name of only dots would name a folder); at most 200 bytes, not cutting a UTF-8
// character, so that an extension still fits. `fallback` when nothing is left.
std::string SafeFileName(const std::string& text, const std::string& fallback = "Table");

}  // namespace qv
