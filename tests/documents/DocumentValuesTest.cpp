/*
 * Checks the text forms a document uses for single values. Floats are written with twelve
 * significant digits and no trailing zeros. The integer, float, boolean and colour readers return
 * a result that tests false for anything outside their kind. Colours are written as a dollar sign
 * followed by eight upper-case hex digits.
 */
#include <gtest/gtest.h>

#include "documents/DocumentValues.h"

namespace qv {
namespace {

TEST(DocumentValuesTest, FloatsHaveTwelveSignificantDigitsWithoutTrailingZeros) {
  // Rounding is to twelve significant digits. -0.2358114352371234 keeps 0.235811435237, since the
  // dropped digit is 1. 2451545.123456789 has seven integer digits, leaving five decimals, and
  // 123456|789 rounds up to 12346. Very small or very large values switch to exponent form with at
  // least two exponent digits, as in 1e-07.
  const std::pair<double, const char*> cases[] = {
      {2415020.5, "2415020.5"},          {-0.2358114352371234, "-0.235811435237"},
      {50, "50"},                         {-10, "-10"},
      {0.1, "0.1"},                       {1e-7, "1e-07"},
      {36525, "36525"},                   {1.5e20, "1.5e+20"},
      {2451545.123456789, "2451545.12346"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatDocumentFloat(value), text) << value;
}

TEST(DocumentValuesTest, ReadersTakeTheirKindAndRefuseTheRest) {
  EXPECT_EQ(ParseDocumentInteger(" 42 "), 42);
  EXPECT_EQ(ParseDocumentInteger("-1"), -1);
  // A fractional part is refused rather than cut off.
  EXPECT_FALSE(ParseDocumentInteger("4.2"));
  EXPECT_FALSE(ParseDocumentInteger(""));
  // Twenty digits overflow the integer, and the reader refuses them instead of wrapping.
  EXPECT_FALSE(ParseDocumentInteger("99999999999999999999"));
  EXPECT_DOUBLE_EQ(*ParseDocumentFloat("2415020.5"), 2415020.5);
  EXPECT_DOUBLE_EQ(*ParseDocumentFloat("1e-07"), 1e-7);
  // Only finite numbers that fill the whole text pass: nan, inf, an exponent that overflows, a
  // decimal comma and trailing letters are all refused.
  for (const char* bad : {"", "abc", "1,5", "nan", "inf", "1e999", "2415020.5x"})
    EXPECT_FALSE(ParseDocumentFloat(bad)) << bad;
  // Case is ignored, and any nonzero integer, including -1, reads as true.
  for (const char* yes : {"True", "true", "TRUE", "yes", "1", "-1"}) EXPECT_EQ(ParseDocumentBool(yes), true) << yes;
  for (const char* no : {"False", "false", "No", "0"}) EXPECT_EQ(ParseDocumentBool(no), false) << no;
  EXPECT_FALSE(ParseDocumentBool("maybe"));
}

TEST(DocumentValuesTest, ColoursAreDollarAndEightHexDigits) {
  EXPECT_EQ(FormatDocumentColor(0x00C0C0C0), "$00C0C0C0");
  EXPECT_EQ(FormatDocumentColor(0x000000FF), "$000000FF");
  EXPECT_EQ(ParseDocumentColor("$00800000"), 0x00800000u);
  // On reading, fewer than eight digits and lower-case letters are accepted.
  EXPECT_EQ(ParseDocumentColor("$ff"), 0xFFu);
  EXPECT_EQ(ParseDocumentColor("$FF000018"), 0xFF000018u);
  // A missing dollar sign, no digits, nine digits, non-hex letters and a hash prefix are all
  // refused.
  for (const char* bad : {"", "$", "00800000", "$12345678", "$GG", "$000000001", "#FFFFFF"})
    EXPECT_FALSE(ParseDocumentColor(bad)) << bad;
}

}  // namespace
}  // namespace qv
