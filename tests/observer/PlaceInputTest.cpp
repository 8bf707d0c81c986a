#include "observer/PlaceInput.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

// Degrees, minutes, seconds in decimal degrees, for the expected values below.
constexpr double Dms(double d, double m, double s) { return d + m / 60 + s / 3600; }

TEST(PlaceInputTest, CoordinatesInEveryCommonForm) {
  const struct {
    const char* typed;
    TCoordinateAxis axis;
    std::optional<double> degrees;  // nullopt: refused
  } cases[] = {
      // Signed decimal degrees, "." or "," as decimal mark, north and east positive.
      {"-33.8688", caLatitude, -33.8688},
      {"151.2093", caLongitude, 151.2093},
      {"40.4168", caLatitude, 40.4168},
      {"+40.4168", caLatitude, 40.4168},
      {"-3,7038", caLongitude, -3.7038},
      {"\xE2\x88\x92" "3.7038", caLongitude, -3.7038},  // minus sign pasted from a web page
      {"  52  ", caLatitude, 52},
      {"0", caLongitude, 0},
      // Hemisphere letters after or before, with or without a blank, either case.
      {"40.4168 N", caLatitude, 40.4168},
      {"N 40.4168", caLatitude, 40.4168},
      {"40,4168 N", caLatitude, 40.4168},
      {"40.4168N", caLatitude, 40.4168},
      {"s33.8688", caLatitude, -33.8688},
      {"3.7038 w", caLongitude, -3.7038},
      {"E 151.2093", caLongitude, 151.2093},
      // Degrees and minutes, degrees, minutes and seconds, by blanks or marks.
      {"40 25", caLatitude, Dms(40, 25, 0)},
      {"40 25 00 N", caLatitude, Dms(40, 25, 0)},
      {"40 25 0.5 N", caLatitude, Dms(40, 25, 0.5)},
      {"40\xC2\xB0" "25'00\"N", caLatitude, Dms(40, 25, 0)},
      {"40\xC2\xB0 25' 00\" N", caLatitude, Dms(40, 25, 0)},
      {"N 40\xC2\xB0" "25'", caLatitude, Dms(40, 25, 0)},
      {"3\xC2\xB0" "42\xE2\x80\xB2" "13.7\xE2\x80\xB3" "W", caLongitude, -Dms(3, 42, 13.7)},  // primes
      {"52\xC2\xB0 30' 15'' N", caLatitude, Dms(52, 30, 15)},  // the form the field shows
      {"13\xC2\xB0 30' 00'' E", caLongitude, Dms(13, 30, 0)},
      {"33 52.13 S", caLatitude, -Dms(33, 52.13, 0)},
      {"-33 52 7.7", caLatitude, -Dms(33, 52, 7.7)},
      {"40\xC2\xB0", caLatitude, 40},
      {"40\xC2\xBA 25' N", caLatitude, Dms(40, 25, 0)},  // ordinal sign typed for the degree sign
      // Edges of the ranges; 180 W is kept as given (the editor stores 180 E).
      {"90 S", caLatitude, -90},
      {"180", caLongitude, 180},
      {"180 W", caLongitude, -180},
      {"89 59 59.9 N", caLatitude, Dms(89, 59, 59.9)},
      // Refused: outside the range, minutes or seconds of 60, decimals before the last
      // number, a sign with a letter, the other axis's letter, letters or marks out of place.
      {"90.0001", caLatitude, std::nullopt},
      {"91 N", caLatitude, std::nullopt},
      {"180 0 1 E", caLongitude, std::nullopt},
      {"190 E", caLongitude, std::nullopt},
      {"40 60", caLatitude, std::nullopt},
      {"40 25 60", caLatitude, std::nullopt},
      {"40.5 25", caLatitude, std::nullopt},
      {"-33.8688 S", caLatitude, std::nullopt},
      {"S -33.8688", caLatitude, std::nullopt},
      {"52 30 E", caLatitude, std::nullopt},
      {"40 N 25", caLatitude, std::nullopt},
      {"N 40 N", caLatitude, std::nullopt},
      {"25' 40\xC2\xB0", caLatitude, std::nullopt},
      {"40 25 10 5", caLatitude, std::nullopt},
      {"40,25,0", caLatitude, std::nullopt},
      {"40, 25", caLatitude, std::nullopt},
      {"North 40", caLatitude, std::nullopt},
      {"", caLatitude, std::nullopt},
      {"N", caLatitude, std::nullopt},
      {"-", caLongitude, std::nullopt},
      {"nonsense", caLongitude, std::nullopt},
      {"1e2", caLongitude, std::nullopt},
      {"52.5.1", caLatitude, std::nullopt},
  };
  for (const auto& c : cases) {
    const TCoordinateReading r = ReadCoordinate(c.typed, c.axis);
    ASSERT_EQ(r.Degrees.has_value(), c.degrees.has_value()) << "'" << c.typed << "' " << r.Error;
    if (c.degrees) {
      EXPECT_NEAR(*r.Degrees, *c.degrees, 1e-12) << c.typed;
      EXPECT_TRUE(r.Error.empty());
    } else {
      EXPECT_FALSE(r.Error.empty()) << c.typed;
    }
  }
}

TEST(PlaceInputTest, RefusalsShowTheTextAndTheAcceptedForms) {
  const TCoordinateReading lat = ReadCoordinate(" 52 30 E ", caLatitude);
  EXPECT_NE(lat.Error.find("'52 30 E'"), std::string::npos) << lat.Error;
  for (const char* form : {"-33.8688", "33,8688 S", "S 33.8688", "33 52 7.7 S", "33\xC2\xB0" "52'07.7\"S"})
    EXPECT_NE(lat.Error.find(form), std::string::npos) << form;
  const TCoordinateReading lon = ReadCoordinate("west", caLongitude);
  EXPECT_NE(lon.Error.find("The longitude 'west'"), std::string::npos) << lon.Error;
  EXPECT_NE(lon.Error.find("- means west"), std::string::npos) << lon.Error;
  // Every example a message gives reads.
  for (const char* form : {"-33.8688", "33,8688 S", "S 33.8688", "33 52.13 S", "33 52 7.7 S", "33\xC2\xB0" "52'07.7\"S"})
    EXPECT_TRUE(ReadCoordinate(form, caLatitude).Degrees) << form;
  for (const char* form : {"-3.7038", "3,7038 W", "W 3.7038", "3 42.23 W", "3 42 13.7 W", "3\xC2\xB0" "42'13.7\"W"})
    EXPECT_TRUE(ReadCoordinate(form, caLongitude).Degrees) << form;
}

TEST(PlaceInputTest, TimeZonesInHoursOrMinutes) {
  const struct {
    const char* typed;
    std::optional<int32_t> minutes;
  } cases[] = {
      // Bare numbers up to 14 are hours, with quarters and halves.
      {"1", 60},
      {"-5", -300},
      {"+1.0", 60},
      {"5.5", 330},
      {"5,75", 345},
      {"12.75", 765},
      {"-9.5", -570},
      {"14", 840},
      {"-14", -840},
      {"0", 0},
      // Larger bare whole numbers are minutes.
      {"90", 90},
      {"-210", -210},
      {"-45", -45},
      {"900", 900},  // read, refused by the range check on OK
      // Hours and minutes, hours with h, names of UT.
      {"+5:30", 330},
      {"-3:30", -210},
      {"5:45", 345},
      {"1h", 60},
      {"-5h", -300},
      {"5.5h", 330},
      {"5h30", 330},
      {"5 h 30 min", 330},
      {"", 0},
      {"GMT", 0},
      {" utc ", 0},
      {"UT", 0},
      {"UTC+1", 60},
      {"GMT-3:30", -210},
      // Refused.
      {"1.1234", std::nullopt},
      {"14.5", std::nullopt},
      {"90.5", std::nullopt},
      {"+1:xx", std::nullopt},
      {"1:60", std::nullopt},
      {"1.5:30", std::nullopt},
      {"5.5h30", std::nullopt},
      {"abc", std::nullopt},
      {"CET", std::nullopt},
      {"+", std::nullopt},
      {"1h30x", std::nullopt},
  };
  for (const auto& c : cases) {
    const TTimeZoneReading r = ReadTimeZone(c.typed);
    EXPECT_EQ(r.Minutes, c.minutes) << "'" << c.typed << "' " << r.Error;
    EXPECT_EQ(r.Error.empty(), c.minutes.has_value()) << c.typed;
  }
  EXPECT_NE(ReadTimeZone("CET").Error.find("'CET'"), std::string::npos);
}

}  // namespace
}  // namespace qv
