/*
 * Reads and checks the --observer place and its single values, puts it into the observer record
 * and wraps its help text. ParseObserverPlace splits the text at commas and reads each part
 * through ReadValue, which turns number errors and out-of-range values into usage errors naming
 * the option. SetObserverPlace then flips the longitude to west positive.
 */
#include "cli/ObserverOption.h"

#include <cstdio>
#include <vector>

#include "time/Numeric.h"

namespace qv::cli {
namespace {

// The widest line of a help text.
constexpr std::size_t kHelpWidth = 80;

// "-90..90", "-1000..10000".
std::string RangeText(double low, double high) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g..%g", low, high);
  return buffer;
}

// A number of the place; `what` names the value in the message ("latitude").
double ReadValue(const std::string& text, const std::string& option, const char* what, double low,
                 double high, const char* unit) {
  double value = 0;
  try {
    value = ArgParser::ParseNumber(text, option);
  } catch (const CliError&) {
    // Replaces the parser's own message with one that names the value and raises it as a usage
    // error.
    throw CliUsageError(option + ": the " + what + " '" + text + "' is not a number");
  }
  // Written so that NaN fails too.
  if (!(value >= low && value <= high))
    throw CliUsageError(option + ": " + what + " outside " + RangeText(low, high) + unit + " ('" + text + "')");
  return value;
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Each comma closes one part and the text after the last comma is the final part, so empty parts
  // survive: "1,,2" gives three parts with an empty middle one, and an empty text gives one empty
  // part.
  for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    parts.push_back(text.substr(start, comma - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

double ReadLatitude(const std::string& text, const std::string& option) {
  return ReadValue(text, option, "latitude", kMinLatitude, kMaxLatitude, "");
}

double ReadLongitude(const std::string& text, const std::string& option) {
  return ReadValue(text, option, "longitude", kMinLongitude, kMaxLongitude, "");
}

double ReadHeight(const std::string& text, const std::string& option) {
  return ReadValue(text, option, "height", kMinHeight, kMaxHeight, " m");
}

TObserverPlace ParseObserverPlace(const std::string& text) {
  const std::vector<std::string> parts = SplitAtCommas(text);
  if (parts.size() < 2 || parts.size() > 3)
    throw CliUsageError("--observer: expected LAT,LON or LAT,LON,HEIGHT (degrees, degrees east, metres), got '" +
                        text + "'");
  TObserverPlace place;
  place.LatitudeDeg = ReadLatitude(parts[0], "--observer");
  place.LongitudeEastDeg = ReadLongitude(parts[1], "--observer");
  if (parts.size() == 3) place.HeightM = ReadHeight(parts[2], "--observer");
  return place;
}

std::optional<TObserverPlace> ObserverPlaceOption(const ArgParser& p) {
  const auto text = p.Value("observer");
  if (!text) return std::nullopt;
  return ParseObserverPlace(*text);
}

void SetObserverPlace(const TObserverPlace& place, TObserverData& observer) {
  observer.SetGeoLatitude(DegToRad(static_cast<Extended>(place.LatitudeDeg)));
  observer.SetGeoLongitude(-DegToRad(static_cast<Extended>(place.LongitudeEastDeg)));  // west positive
  if (place.HeightM) observer.SetGeoElevation(*place.HeightM);
}

std::string ObserverHelp(std::size_t column, const std::string& heightDefault) {
  const std::string description = "latitude " + RangeText(kMinLatitude, kMaxLatitude) +
                                  " (north positive) and longitude " + RangeText(kMinLongitude, kMaxLongitude) +
                                  " (EAST positive) in degrees, HEIGHT " + RangeText(kMinHeight, kMaxHeight) +
                                  " m above sea level (default " + heightDefault + ")";
  // The words of the description in lines of at most kHelpWidth characters.
  const std::string indent(column, ' ');
  std::string help = "  --observer LAT,LON[,HEIGHT]\n" + indent;
  std::size_t lineLength = column;
  std::size_t start = 0;
  while (start < description.size()) {
    std::size_t end = description.find(' ', start);
    if (end == std::string::npos) end = description.size();
    const std::string word = description.substr(start, end - start);
    // A word goes to a new line only when the line already holds a word and that word plus its
    // separating space would pass kHelpWidth, so a word longer than the width still stays on its
    // line. With column 24, a line at 76 breaks before a 4-letter word, since 76 + 1 + 4 = 81.
    if (lineLength > column && lineLength + 1 + word.size() > kHelpWidth) {
      help += "\n" + indent;
      lineLength = column;
    }
    // A lineLength above column means the line already has a word, so a space separates the next
    // one.
    if (lineLength > column) {
      help += ' ';
      ++lineLength;
    }
    help += word;
    lineLength += word.size();
    // Skips the space after the word; after the last word this moves past the end and stops the
    // loop.
    start = end + 1;
  }
  return help + "\n";
}

}  // namespace qv::cli
