#include "time/DateTextParsers.h"

#include <cctype>
#include <vector>

#include "time/NumberText.h"

namespace qv {
namespace {

bool IsTimeSeparator(char c) { return c == ' ' || c == '.' || c == ':'; }

// Removes blanks that only pad a separator ("7 : 08" -> "7:08"), repeated until none
// is left, so that the remaining blanks separate items themselves ("7 08").
std::string SqueezeTimeBlanks(std::string text) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != ' ') continue;
      const bool nextIsSeparator = i + 1 < text.size() && IsTimeSeparator(text[i + 1]);
      const bool previousIsMark = i > 0 && (text[i - 1] == '.' || text[i - 1] == ':');
      if (nextIsSeparator || previousIsMark) {
        text.erase(i, 1);
        changed = true;
        break;
      }
    }
  }
  return text;
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void ParseDateText(const std::string& text, TCalendarDate& date) {
  const std::string quoted = "(" + text + ")";
  std::string rest = TrimText(text);
  if (rest.size() < 5) throw EConvertError("Invalid date " + quoted + ".");
  bool negativeYear = false;
  if (rest.front() == '-') {
    negativeYear = true;
    rest.erase(0, 1);
  }
  const size_t firstDash = rest.find('-');
  const size_t secondDash = firstDash == std::string::npos ? firstDash : rest.find('-', firstDash + 1);
  if (secondDash == std::string::npos) throw EConvertError("Invalid date format " + quoted + ".");

  int year = ReadInteger(rest.substr(0, firstDash));
  const int month = ReadInteger(rest.substr(firstDash + 1, secondDash - firstDash - 1));
  const int day = ReadInteger(rest.substr(secondDash + 1));
  if (negativeYear) year = -year;
  if (month < 1 || month > 12) throw EConvertError("Invalid date: month out of range " + quoted);
  if (day < 1 || day > 31) throw EConvertError("Invalid date: day out of range " + quoted);

  TCalendarDate parsed = date;
  parsed.Year = AstronomicalToHistoricalYear(year);
  parsed.Month = month;
  parsed.Day = day;
  if (CheckCalendarDate(parsed) != dcValid)
    throw EConvertError("Invalid date: date does not exist " + quoted);
  date = parsed;
}

void ParseTimeText(const std::string& text, TCalendarDate& date) {
  const std::string squeezed = SqueezeTimeBlanks(TrimText(text));
  std::vector<std::string> items(1);
  for (char c : squeezed) {
    if (IsTimeSeparator(c))
      items.emplace_back();
    else
      items.back() += c;
  }
  const auto count = static_cast<int>(items.size());
  if (count < 2 || count > 4)
    throw EConvertError("invalid number of arguments in time-string (" + std::to_string(count) +
                        ")");
  for (std::string& item : items) item = UpperCase(item);

  const std::string& last = items.back();
  const bool lastIsMeridiem = last == "AM" || last == "PM";
  const bool afternoon = count >= 3 && last == "PM";
  if (count == 4 && !lastIsMeridiem)
    throw EConvertError("invalid item in time-string (" + last + ")");

  int hour = ReadInteger(items[0]);
  if (hour < 0 || hour > 23)
    throw EConvertError("hour out of range in time-string (" + items[0] + ")");
  // 12 PM and 12 AM both stay 12.
  if (afternoon && hour < 12) hour += 12;

  const int minute = ReadInteger(items[1]);
  if (minute < 0 || minute > 59)
    throw EConvertError("minutes out of range in time-string (" + std::to_string(minute) + ")");

  int second = 0;
  if (count == 4 || (count == 3 && !lastIsMeridiem)) {
    second = ReadInteger(items[2]);
    if (second < 0 || second > 59)
      throw EConvertError("seconds out of range in time-string (" + std::to_string(second) + ")");
  }
  date.Hour = hour;
  date.Minute = minute;
  date.Second = second;
}

void ParseDateTimeText(const std::string& text, TCalendarDate& date) {
  const std::string trimmed = TrimText(text);
  const size_t blank = trimmed.find(' ');
  TCalendarDate parsed = date;
  if (blank == std::string::npos) {
    ParseDateText(trimmed, parsed);
    ParseTimeText("0:00", parsed);
  } else {
    ParseDateText(trimmed.substr(0, blank), parsed);
    ParseTimeText(TrimText(trimmed.substr(blank + 1)), parsed);
  }
  date = parsed;
}

}  // namespace qv
