#pragma once
// The observer's place on the command line: one option, --observer LAT,LON[,HEIGHT], with
// the same form and the same ranges in every command that takes a place (position,
// riseset, table, eclipse). A place that does not read or lies outside the ranges makes
// the command line unusable, so it is a usage error (exit code 2), named after the
// option that carried it.
#include <cstddef>
#include <optional>
#include <string>

#include "cli/ArgParser.h"
#include "observer/ObserverData.h"
#include "observer/ObserverRanges.h"

namespace qv::cli {

// Degrees, north positive.
inline constexpr double kMinLatitude = kMinLatitudeDeg;
inline constexpr double kMaxLatitude = kMaxLatitudeDeg;
// Degrees, EAST positive on the command line (the observer record counts west positive).
// -180 and 180 are the same meridian; both are accepted.
inline constexpr double kMinLongitude = kMinLongitudeDeg;
inline constexpr double kMaxLongitude = kMaxLongitudeDeg;
// Metres above sea level.
inline constexpr double kMinHeight = kMinElevationM;
inline constexpr double kMaxHeight = kMaxElevationM;

struct TObserverPlace {
  double LatitudeDeg = 0;         // north positive
  double LongitudeEastDeg = 0;    // east positive, as typed
  std::optional<double> HeightM;  // absent when the text had no third value
};

// Reads "LAT,LON" or "LAT,LON,HEIGHT"; CliUsageError "--observer: ..." for a wrong
// number of values, a value that is no number, or one outside its range.
TObserverPlace ParseObserverPlace(const std::string& text);

// One value of the place, read and checked as in --observer; `option` names it in the
// message ("--observer", "--lat"). CliUsageError otherwise.
double ReadLatitude(const std::string& text, const std::string& option);
double ReadLongitude(const std::string& text, const std::string& option);
double ReadHeight(const std::string& text, const std::string& option);

// The place of --observer when given.
std::optional<TObserverPlace> ObserverPlaceOption(const ArgParser& p);

// Latitude, longitude (turned west positive) and, when the place has one, the height
// into the observer record; without a height the record's height stays.
void SetObserverPlace(const TObserverPlace& place, TObserverData& observer);

// The help lines of --observer, the description starting at `column` (the column the
// other options of the command's help text use). `heightDefault` completes
// "HEIGHT ... (default ...)", e.g. "0".
std::string ObserverHelp(std::size_t column, const std::string& heightDefault);

}  // namespace qv::cli
