#pragma once
// Text as a place search compares it: lower case, accents dropped, ligatures spelled
// out, so that "Zurich", "ZURICH" and "Zürich" or "Krakow" and "Kraków" compare equal.
// Latin, Greek and Cyrillic letters are folded; other characters stay as they are.
// Bytes that are not UTF-8 are kept unchanged, so any text folds without error.
#include <string>
#include <string_view>

namespace qv {

std::string FoldForSearch(std::string_view text);

}  // namespace qv
