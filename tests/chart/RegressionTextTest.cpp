#include <gtest/gtest.h>

#include "chart/RegressionText.h"

namespace qv {
namespace {

TEST(RegressionTextTest, GeneralNumberText) {
  struct Case {
    long double v;
    int digits;
    const char* text;
  };
  const Case cases[] = {
      {0, 7, "0"},           {0.5L, 7, "0.5"},           {-2.5L, 7, "-2.5"},
      {1234567.8L, 7, "1234568"}, {12345678, 7, "1.234568E7"}, {0.000001234L, 7, "1.234E-6"},
      {0.00001L, 7, "0.00001"},   {365.25L, 5, "365.25"},      {36525, 5, "36525"},
      {3.14159265L, 7, "3.141593"}, {-0.0000123456789L, 7, "-0.00001234568"},
  };
  for (const Case& c : cases) EXPECT_EQ(GeneralNumberText(c.v, c.digits), c.text) << static_cast<double>(c.v);
}

TEST(RegressionTextTest, EpochText) {
  EXPECT_EQ(EpochText(2451544.5), "J2000");
  EXPECT_EQ(EpochText(1721057.5), "J0000");
  EXPECT_EQ(EpochText(2086307.5), "J1000");
  EXPECT_EQ(EpochText(1757582.5), "J0100");
}

TEST(RegressionTextTest, FormulaBox) {
  struct Case {
    int order;
    double a0, a1, a2, epoch, unit;
    const char* text;
  };
  const Case cases[] = {
      {0, 384400.5, 0, 0, 2451544.5, 36525, "Y = 384400.5"},
      {1, 1.1, 1.1, 0, 2451544.5, 365.25, "Y = 1.1 * T + 1.1\r\nT = (JD - J2000) / 365.25"},
      {1, -12.5, 0.25, 0, 2451544.5, 36525, "Y = 0.25 * T - 12.5\r\nT = (JD - J2000) / 36525"},
      {1, 0, -3, 0, 2415020.5, 36525, "Y = -3 * T + 0\r\nT = (JD - J1900) / 36525"},
      {2, 7, -0.5, 1e-9, 1721057.5, 365.25,
       "Y = 1E-9 * T\xC2\xB2 - 0.5 * T + 7\r\nT = (JD - J0000) / 365.25"},
  };
  for (const Case& c : cases) {
    TRegressionInfo info;
    info.Order = c.order;
    info.A0 = c.a0;
    info.A1 = c.a1;
    info.A2 = c.a2;
    info.Epoch = c.epoch;
    info.UnitOfTime = c.unit;
    EXPECT_EQ(RegressionFormulaText(info), c.text);
  }
}

}  // namespace
}  // namespace qv
