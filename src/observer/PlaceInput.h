#pragma once
// Reading what a user types for a place: latitude, longitude and standard time zone, in
// the forms people copy from maps, atlases and web pages. Text that does not read is
// refused with a message naming the accepted forms; nothing is guessed.
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

enum TCoordinateAxis { caLatitude, caLongitude };

// A typed coordinate in degrees, north or east positive, or the reason it is refused.
struct TCoordinateReading {
  std::optional<double> Degrees;
  std::string Error;  // empty when Degrees holds a value
};

// Reads a latitude (-90..90) or a longitude (-180..180). Accepted:
//   - signed decimal degrees with "." or "," as decimal mark: -33.8688, 151,2093, +40.4168;
//   - degrees and minutes, or degrees, minutes and seconds, separated by blanks or marked
//     with ° ' " (also ′ ″ and ''): 40 25, 40 25 0.5, 40°25'00", 40° 25.5';
//     only the last number may have decimals, minutes and seconds are below 60;
//   - a hemisphere letter (N/S for latitude, E/W for longitude, either case) before or after
//     the number, with or without a blank: 40.4168 N, N 40.4168, 3°42'13"W;
//   - "-" (or the minus sign −) for south and west; a sign together with a letter is refused.
TCoordinateReading ReadCoordinate(const std::string& text, TCoordinateAxis axis);

// The message of a refused coordinate: what was typed and the accepted forms.
std::string CoordinateFormsMessage(const std::string& text, TCoordinateAxis axis);

// A typed time zone in minutes east of UT, or the reason it is refused. Accepted (blanks
// around ignored, any case):
//   - empty, "GMT", "UT" or "UTC": 0;
//   - hours and minutes: +5:30, -3:30, 5:45 (minutes 0..59);
//   - hours with "h": 1h, -5h, 5.5h, 5h30;
//   - a bare number from -14 to 14 is hours (1, -5, +1.0, 5.5, 5,75, 12.75); a larger whole
//     number is minutes (90 is +1:30, -210 is -3:30);
//   - any of these after "GMT", "UT" or "UTC": UTC+1, GMT-3:30.
// Hours must come to whole minutes. The range of real zones (-14:00..+14:00) is not
// checked here.
struct TTimeZoneReading {
  std::optional<int32_t> Minutes;
  std::string Error;
};
TTimeZoneReading ReadTimeZone(const std::string& text);

}  // namespace qv
