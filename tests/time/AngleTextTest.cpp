// Angles split into degrees or hours, their texts, and geographic position texts.
#include <gtest/gtest.h>

#include <cmath>

#include "time/AngleText.h"
#include "time/PositionParser.h"
#include "time/PositionText.h"

namespace qv {
namespace {

constexpr Extended kArcsecond = kPi / (180.0L * 3600.0L);

TDegAngle Angle(int deg, int min, Extended sec, int signum = 1) {
  TDegAngle a;
  a.deg = deg;
  a.min = min;
  a.sec = sec;
  a.signum = signum;
  return a;
}

TEST(AngleText, SplitAndJoin) {
  const TDegAngle a = RadToDegAngle(-DegToRad(12 + 5 / 60.0L + 7.25L / 3600));
  EXPECT_EQ(a.signum, -1);
  EXPECT_EQ(a.deg, 12);
  EXPECT_EQ(a.min, 5);
  EXPECT_NEAR(static_cast<double>(a.sec), 7.25, 1e-9);
  EXPECT_NEAR(static_cast<double>(DegAngleToRad(a)), static_cast<double>(-DegToRad(12 + 5 / 60.0L + 7.25L / 3600)),
              1e-15);

  // 6h 01m 00s may split as 6h 00m 59.999...s; the text routines round it.
  const TDegAngle h = RadToHourAngle(kPi / 2 + 15 * 60 * kArcsecond);
  EXPECT_EQ(h.deg, 6);
  EXPECT_NEAR(static_cast<double>(h.min * 60 + h.sec), 60.0, 1e-9);
  EXPECT_EQ(FormatHours(h, 1), "6h 01m 00s");

  // Joined angles are reduced to (-180°, 180°].
  EXPECT_NEAR(static_cast<double>(RadToDeg(DegAngleToRad(Angle(190, 0, 0)))), -170.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(RadToDeg(DegAngleToRad(Angle(180, 0, 0, -1)))), 180.0, 1e-12);

  // Seconds stay in [0, 60) for every split.
  for (Extended x = -7; x < 7; x += 0.001234L) {
    const TDegAngle s = RadToDegAngle(x);
    ASSERT_GE(s.sec, 0);
    ASSERT_LT(s.sec, 60);
    ASSERT_LE(s.min, 59);
  }
}

TEST(AngleText, FormatDegrees) {
  const struct {
    TDegAngle angle;
    int digits;
    const char* text;
  } cases[] = {
      {Angle(12, 5, 59.6L), 1, "12\xC2\xB0 06' 00''"},
      {Angle(359, 59, 59.7L), 1, "0\xC2\xB0 00' 00''"},
      {Angle(12, 5, 59.96L), 2, "12\xC2\xB0 06' 00.0''"},
      {Angle(12, 5, 30), 0, "12\xC2\xB0 05' "},
      {Angle(12, 5, 30.5L), 0, "12\xC2\xB0 06' "},
      {Angle(12, 59, 45), 0, "13\xC2\xB0 00' "},
      {Angle(12, 5, 7), 1, "12\xC2\xB0 05' 07''"},
      {Angle(12, 5, 7.3L), 2, "12\xC2\xB0 05' 07.3''"},
      {Angle(12, 5, 7.25L), 3, "12\xC2\xB0 05' 07.25''"},
      {Angle(12, 5, 7.25L, -1), 1, "-12\xC2\xB0 05' 07''"},
      {Angle(0, 0, 12.5L), 1, "0\xC2\xB0 00' 12''"},  // halves to even
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDegrees(c.angle, c.digits), c.text);
}

TEST(AngleText, FormatHours) {
  const struct {
    TDegAngle angle;
    int digits;
    const char* text;
  } cases[] = {
      {Angle(23, 59, 57.5L), 0, "0h 00.0m"},
      {Angle(5, 7, 29.5L), 1, "5h 07m 30s"},
      {Angle(5, 7, 30), 0, "5h 07.5m"},
      {Angle(5, 7, 30.5L), 2, "5h 07m 30.5s"},
      {Angle(5, 7, 30.55L), 3, "5h 07m 30.55s"},
      {Angle(23, 59, 59.6L), 1, "0h 00m 00s"},
      {Angle(1, 2, 3, -1), 1, "-1h 02m 03s"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatHours(c.angle, c.digits), c.text);
}

TEST(AngleText, LatitudeAndLongitudeTexts) {
  EXPECT_EQ(LatitudeText(Angle(52, 30, 0)), "52\xC2\xB0 30' 00'' N");
  EXPECT_EQ(LatitudeText(Angle(33, 52, 4, -1)), "33\xC2\xB0 52' 04'' S");
  EXPECT_EQ(LatitudeTextShort(Angle(52, 30, 0)), "52\xC2\xB0 30'  N");
  EXPECT_EQ(LatitudeTextCompact(Angle(52, 30, 0)), "52 30 0 N");
  EXPECT_EQ(LatitudeTextCompact(Angle(52, 59, 59.6L, -1)), "53 0 0 S");
  EXPECT_EQ(LongitudeText(Angle(13, 30, 40, -1)), "13\xC2\xB0 30' 40'' E");
  EXPECT_EQ(LongitudeTextShort(Angle(81, 0, 0)), "81\xC2\xB0 00'  W");
  EXPECT_EQ(LongitudeTextCompact(Angle(13, 30, 40, -1)), "13 30 40 E");
}

TEST(AngleText, ParsePositionForms) {
  const struct {
    const char* text;
    char letter;
    int deg, min;
    double sec;
    int signum;
  } cases[] = {
      {"52\xC2\xB0 30' 15'' N", 'N', 52, 30, 15, 1},
      {"52 30 15 n", 'N', 52, 30, 15, 1},
      {"13 30 E", 'E', 13, 30, 0, -1},
      {"52.5 N", 'N', 52, 30, 0, 1},
      {"33.5 s", 'S', 33, 30, 0, -1},
      {"  52\xC2\xB0 30'   N ", 'N', 52, 30, 0, 1},
      {"180 0 0 W", 'W', 180, 0, 0, 1},
  };
  for (const auto& c : cases) {
    const TParsedPosition p = ParsePosition(c.text);
    EXPECT_EQ(p.Letter, c.letter) << c.text;
    EXPECT_EQ(p.Angle.deg, c.deg) << c.text;
    EXPECT_EQ(p.Angle.min, c.min) << c.text;
    EXPECT_NEAR(static_cast<double>(p.Angle.sec), c.sec, 1e-9) << c.text;
    EXPECT_EQ(p.Angle.signum, c.signum) << c.text;
  }
}

std::string PositionError(TDegAngle (*parse)(const std::string&), const std::string& text) {
  try {
    parse(text);
  } catch (const EConvertError& e) {
    return e.what();
  }
  return "accepted";
}

TDegAngle ParseAny(const std::string& text) { return ParsePosition(text).Angle; }

TEST(AngleText, PositionErrors) {
  const struct {
    TDegAngle (*parse)(const std::string&);
    const char* text;
    const char* message;
  } cases[] = {
      {ParseAny, "52 N 30", "invalid item in position-string (30)"},
      {ParseAny, "N", "invalid number of arguments in position-string (1)"},
      {ParseAny, "1 2 3 4 N", "invalid number of arguments in position-string (5)"},
      {ParseAny, "52 30 Nord", "invalid item in position-string (Nord)"},
      {ParseAny, "52 60 0 N", "minutes out of range in position-string (60)"},
      {ParseAny, "181 0 0 W", "degrees out of range in position-string (181)"},
      {ParseAny, "52 30 60 N", "seconds out of range in position-string (60)"},
      {ParseLatitude, "95 0 0 N", "position out of range (95 0 0 N)"},
      {ParseLatitude, "350 N", "position out of range (350 N)"},
      {ParseLatitude, "3000000000 N", "position out of range (3000000000)"},
      {ParseLatitude, "1e300 N", "position out of range (1e300)"},
      {ParseLatitude, "52 30 E", "invalid item in position-string (E)"},
      {ParseLongitude, "52 30 N", "invalid item in position-string (N)"},
  };
  for (const auto& c : cases) EXPECT_EQ(PositionError(c.parse, c.text), c.message);
  EXPECT_NE(PositionError(ParseAny, "52 30 15.5 N"), "accepted");  // integer reading
  EXPECT_NE(PositionError(ParseAny, "5x N"), "accepted");
}

TEST(AngleText, LatitudeAndLongitudeRanges) {
  const TDegAngle pole = ParseLatitude("90 0 0 S");
  EXPECT_EQ(pole.deg, 90);
  EXPECT_EQ(pole.signum, -1);
  const TDegAngle berlin = ParseLongitude("13 24 E");
  EXPECT_EQ(berlin.deg, 13);
  EXPECT_EQ(berlin.signum, -1);
  // Beyond 180° a longitude is read the other way round: 190° E is 170° W.
  const TDegAngle wrapped = ParseLongitude("190 E");
  EXPECT_EQ(wrapped.signum, 1);
  EXPECT_NEAR(static_cast<double>(RadToDeg(DegAngleToRad(wrapped))), 170.0, 1e-12);
  EXPECT_EQ(LongitudeText(wrapped), "170\xC2\xB0 00' 00'' W");
}

}  // namespace
}  // namespace qv
