/*
 * Checks that SafeFileName turns separators and control characters into dashes, keeps other
 * letters and digits, trims blanks and dots at both ends, falls back to a default name, and cuts
 * long names only between whole UTF-8 characters.
 */
#include <gtest/gtest.h>

#include "output/SafeFileName.h"

namespace qv {
namespace {

TEST(SafeFileNameTest, CharactersAFileNameCannotHoldBecomeDashes) {
  struct TCase {
    const char* Text;
    const char* Name;
  };
  const TCase cases[] = {
      {"New moon / Geocentric distance", "New moon - Geocentric distance"},
      {"a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i"},
      {"tab\there\nline", "tab-here-line"},
      {"Äquinoktien 1900..2000", "Äquinoktien 1900..2000"},
      {"  .hidden.  ", "hidden"},
      {"..", "Table"},
      {"", "Table"},
      {"///", "---"},
  };
  for (const TCase& c : cases) EXPECT_EQ(SafeFileName(c.Text), c.Name) << c.Text;
  // The second argument replaces the default "Table" when nothing is left after trimming.
  EXPECT_EQ(SafeFileName(" . ", "Chart"), "Chart");
}

TEST(SafeFileNameTest, LongNamesAreCutBetweenCharacters) {
  std::string text;
  // The text is 150 two-byte characters, 300 bytes in all, so it must be cut to at most 200 bytes.
  // An even length that is a prefix of the text means no "é" was split.
  for (int i = 0; i < 150; ++i) text += "é";  // two bytes each
  const std::string name = SafeFileName(text);
  EXPECT_LE(name.size(), 200u);
  EXPECT_EQ(name.size() % 2, 0u);
  EXPECT_EQ(name, text.substr(0, name.size()));
}

}  // namespace
}  // namespace qv
