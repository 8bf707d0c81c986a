#include <gtest/gtest.h>

#include <limits>

#include <memory>

#include "tables/DataSeries.h"
#include "tables/ValueFormats.h"
#include "time/DatesAndTimes.h"

namespace qv {
namespace {

TEST(ValueFormats, JulianDayNumbers) {
  EXPECT_EQ(FormatJDNumber(2451545.123456, 3), "2451545.12346");
  EXPECT_EQ(FormatJDNumber(2451545.123456, 0), "2451545");
  EXPECT_EQ(FormatJDNumber(2451545.123456, 1), "2451545.1");
  EXPECT_EQ(FormatJDNumber(2451545.123456, 2), "2451545.123");
  EXPECT_EQ(FormatJDNumber(2451545.123456, 4), "2451545.123");
  EXPECT_EQ(FormatJDNumber(2451545.123456, 5), "2451545.12346");
  EXPECT_EQ(FormatJDNumber(2451545.123456, 6), "");
  EXPECT_EQ(FormatJDNumber(2451545.123456, -1), "");
}

TEST(ValueFormats, TimeSpans) {
  struct Case {
    double days;
    int P;
    TTimeSpanFmt format;
    const char* text;
  };
  const Case cases[] = {
      {1.75, 1, tsfDHMS, "1d 18h"},
      {1.75, 1, tsfDays, "1.8"},
      {2.5, 0, tsfDHMS, "2d"},  // halves to even
      {3.5, 0, tsfDHMS, "4d"},
      {1.99, 1, tsfDHMS, "1d 23h"},  // hours are not rounded up
      {-1.75, 1, tsfDHMS, "-1d 18h"},
      {29.530589, 2, tsfDHMS, "29d 12:44"},
      {29.530589, 3, tsfDHMS, "29d 12:44:03"},
      {29.530589, 3, tsfDays, "29.53059"},
      {29.530589, 2, tsfDays, "29.531"},
      {29.530589, 0, tsfDays, "30"},
      {29.530589, 4, tsfDays, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatTimeSpan(c.days, c.P, c.format), c.text) << c.days << " P" << c.P;
}

TEST(ValueFormats, InstantsThroughTheWorkingDate) {
  TDate d;
  const double nineOClock = 2455260.875;  // 2010-03-05 09:00 UT
  EXPECT_EQ(FormatInstant(d, nineOClock, 1), "2010-03-05 09h");
  EXPECT_EQ(FormatInstant(d, nineOClock, 0), "2010-03-05");
  EXPECT_EQ(FormatInstant(d, nineOClock + 29.6 / 86400, 2), "2010-03-05  09:00");
  EXPECT_EQ(FormatInstant(d, nineOClock + 30.6 / 86400, 2), "2010-03-05  09:01");
  EXPECT_EQ(FormatInstant(d, nineOClock + 29.6 / 86400, 3), "2010-03-05  09:00:30");
  EXPECT_EQ(FormatInstant(d, nineOClock + 29.6 / 86400, 4), "09:00");
  EXPECT_EQ(FormatInstant(d, nineOClock + 29.6 / 86400, 5), "09:00:30");
  EXPECT_EQ(FormatInstant(d, nineOClock + 0.5 / 24, 1), "2010-03-05 10h");  // to the nearest hour
  EXPECT_EQ(FormatInstant(d, nineOClock, 6), "");
  d.SetTimeShift(3600);
  EXPECT_EQ(FormatInstant(d, nineOClock, 4), "10:00");
}

// A column defined with quantity, body and precision, then the display rules.
std::unique_ptr<TDataSeries> Column(TQuantity quantity, int P, const TDisplayFormats& formats,
                                    std::uint8_t body = 255) {
  auto s = std::make_unique<TDataSeries>(0);
  s->SetBody(body);
  s->SetQuantity(quantity);
  s->SetPrecision(P);
  ApplyDisplayRules(*s, P, formats);
  return s;
}

std::string TextOf(const std::unique_ptr<TDataSeries>& s, long double value) {
  s->Add(value);
  return s->Item(s->GetLastIdx()).GetAsString();
}

TEST(ValueFormats, AngleColumnsFollowTheAngleFormat) {
  TDisplayFormats sexagesimal;
  TDisplayFormats decimal;
  decimal.AngleFmt = afDecimal;
  const long double ra = 15.0L * (5 + 7.0L / 60 + 30.0L / 3600);  // 5h 07m 30s

  auto hours = Column(qtyRA, 1, sexagesimal);
  EXPECT_EQ(hours->GetFormat(), fmHourAngle);
  EXPECT_EQ(TextOf(hours, ra), "5h 07m 30s");

  sexagesimal.RAFmt = rafSexagesimal;
  auto degrees = Column(qtyRA, 1, sexagesimal);
  EXPECT_EQ(degrees->GetFormat(), fmDegAngle);
  EXPECT_EQ(TextOf(degrees, ra), "76\xC2\xB0 52' 30''");

  decimal.RAFmt = rafHours;  // ignored with decimal angles
  const int decimals[5] = {2, 4, 5, 6, 4};
  for (int P = 0; P <= 4; ++P) {
    auto d = Column(qtyRA, P, decimal);
    EXPECT_EQ(d->GetFormat(), fmFloat);
    EXPECT_EQ(d->GetPrecision(), decimals[P]) << "P" << P;
  }
  auto lat = Column(qtyLat, 2, decimal);
  EXPECT_EQ(TextOf(lat, -12.3456789L), "-12.34568");
  auto mag = Column(qtyMag, 2, decimal);  // other quantities keep their format
  EXPECT_EQ(TextOf(mag, -4.567L), "-4.57");
}

TEST(ValueFormats, MoonDistanceFollowsItsFormat) {
  TDisplayFormats f;
  const long double au = 0.0025695553L;
  f.MoonDistFmt = mdfKM;
  auto km = Column(qtyR, 7, f, 9);
  EXPECT_EQ(TextOf(km, au), "384400");
  f.MoonDistFmt = mdfRadii;
  auto radii = Column(qtyR, 7, f, 9);
  EXPECT_EQ(TextOf(radii, au), "60.2682");
  f.MoonDistFmt = mdfAU;
  auto inAU = Column(qtyR, 3, f, 9);
  EXPECT_EQ(TextOf(inAU, au), "0.0025696");
  auto planet = Column(qtyR, 3, f, 4);
  EXPECT_EQ(TextOf(planet, 5.2L), "5.200");
}

TEST(ValueFormats, TimeSpanColumnsFollowTheTimeSpanFormat) {
  TDisplayFormats f;
  EXPECT_EQ(Column(qtyTimeSpan, 2, f)->GetFormat(), fmDHMS);
  f.TimeSpanFmt = tsfDays;
  auto days = Column(qtyTimeSpan, 2, f);
  EXPECT_EQ(days->GetFormat(), fmFloat);
  EXPECT_EQ(days->GetPrecision(), 2);
}

// A value no angle or span has (a failed calculation) leaves the cell empty instead of
// passing through an integer conversion as -2147483648.
TEST(ValueFormats, ValuesWithoutAnAngleTextStayEmpty) {
  for (TFormat format : {fmDegAngle, fmHourAngle, fmDHMS})
    for (Extended v : {std::numeric_limits<Extended>::quiet_NaN(), std::numeric_limits<Extended>::infinity(),
                       Extended(-1e300)})
      EXPECT_EQ(FormatColumnValue(v, format, 1), "") << format << " " << static_cast<double>(v);
  EXPECT_NE(FormatColumnValue(12.5, fmDegAngle, 0).find("12"), std::string::npos);
}

}  // namespace
}  // namespace qv
