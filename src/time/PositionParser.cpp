#include "time/PositionParser.h"

#include <cctype>
#include <vector>

#include "time/NumberText.h"

namespace qv {
namespace {

// Trims, turns degree signs and apostrophes into blanks, shrinks runs of blanks.
std::vector<std::string> SplitPositionItems(const std::string& text) {
  std::string cleaned;
  const std::string trimmed = TrimText(text);
  for (size_t i = 0; i < trimmed.size(); ++i) {
    if (trimmed.compare(i, 2, "\xC2\xB0") == 0) {  // UTF-8 degree sign
      cleaned += ' ';
      ++i;
    } else if (trimmed[i] == '\'') {
      cleaned += ' ';
    } else {
      cleaned += trimmed[i];
    }
  }
  // A trailing mark ("52° 30'") must not leave an empty last item.
  cleaned = TrimText(cleaned);
  std::vector<std::string> items;
  std::string current;
  for (char c : cleaned) {
    if (c == ' ') {
      if (!current.empty()) items.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty() || items.empty()) items.push_back(current);
  return items;
}

std::string GeneralText(int value) { return FormatGeneral15(value); }

std::string InvalidItem(const std::string& item) {
  return "invalid item in position-string (" + item + ")";
}

}  // namespace

TParsedPosition ParsePosition(const std::string& text) {
  const std::vector<std::string> items = SplitPositionItems(text);
  const auto count = static_cast<int>(items.size());
  if (count < 2 || count > 4)
    throw EConvertError("invalid number of arguments in position-string (" +
                        std::to_string(count) + ")");

  const std::string& letterItem = items.back();
  const char letter =
      letterItem.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(letterItem[0])))
                             : '\0';
  if (letter != 'N' && letter != 'S' && letter != 'E' && letter != 'W')
    throw EConvertError(InvalidItem(letterItem));
  const bool negative = letter == 'E' || letter == 'S';

  TParsedPosition result;
  result.Letter = letter;
  if (count == 2) {
    const Extended degrees = ReadDecimal(items[0]);
    // Beyond a full turn the degree count would not fit the angle's integer fields.
    if (!(degrees >= -360.0L && degrees <= 360.0L))
      throw EConvertError("position out of range (" + items[0] + ")");
    result.Angle = DegreesToDegAngle(negative ? -degrees : degrees);
    return result;
  }
  const int degrees = ReadInteger(items[0]);
  const int minutes = ReadInteger(items[1]);
  const int seconds = count == 4 ? ReadInteger(items[2]) : 0;
  if (degrees < 0 || degrees > 180)
    throw EConvertError("degrees out of range in position-string (" + std::to_string(degrees) + ")");
  if (minutes < 0 || minutes > 59)
    throw EConvertError("minutes out of range in position-string (" + std::to_string(minutes) + ")");
  if (seconds < 0 || seconds >= 60)
    throw EConvertError("seconds out of range in position-string (" + GeneralText(seconds) + ")");
  result.Angle.deg = degrees;
  result.Angle.min = minutes;
  result.Angle.sec = seconds;
  result.Angle.signum = negative ? -1 : 1;
  return result;
}

TDegAngle ParseLatitude(const std::string& text) {
  const TParsedPosition position = ParsePosition(text);
  if (position.Letter != 'N' && position.Letter != 'S')
    throw EConvertError(InvalidItem(std::string(1, position.Letter)));
  // Compared unreduced: decimal degrees beyond 180 must not wrap into a valid latitude.
  const TDegAngle& a = position.Angle;
  const Extended degrees = a.deg + a.min / 60.0L + a.sec / 3600.0L;
  if (degrees > 90.0L) throw EConvertError("position out of range (" + text + ")");
  return a;
}

TDegAngle ParseLongitude(const std::string& text) {
  const TParsedPosition position = ParsePosition(text);
  if (position.Letter != 'E' && position.Letter != 'W')
    throw EConvertError(InvalidItem(std::string(1, position.Letter)));
  const TDegAngle& a = position.Angle;
  const Extended degrees = a.deg + a.min / 60.0L + a.sec / 3600.0L;
  if (degrees <= 180.0L) return a;
  // Reduced to (-180, 180]: 190° E is read as 170° W.
  return RadToDegAngle(DegAngleToRad(a));
}

}  // namespace qv
