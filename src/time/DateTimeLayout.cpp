#include "time/DateTimeLayout.h"

#include <cstdlib>

#include "time/NumberText.h"

namespace qv {
namespace {

struct TFormatShape {
  std::int32_t MonthStyle;
  std::int32_t DateSeparator;
  std::int32_t Order;
  std::int32_t TimeStyle;
};

// Month style, date separator, order and time style (without seconds) of the nine
// formats; everything else is shared.
constexpr TFormatShape kFormatShapes[] = {
    {1, 4, 0, 3},  // dtfISO
    {1, 2, 0, 3},  // dtfYMDSlash
    {1, 2, 3, 3},  // dtfAmerican
    {1, 2, 5, 3},  // dtfEnglish
    {1, 1, 5, 3},  // dtfGerman
    {2, 0, 0, 1},  // dtfDecimalDays
    {3, 0, 0, 3},  // dtfLong
    {3, 3, 3, 3},  // dtfAmericanLong
    {3, 1, 5, 3},  // dtfGermanLong
};

const char* DateTimeSeparatorText(std::int32_t value) {
  static const char* const kTexts[] = {" ", "  ", "   ", "-", " - ", ",", ", ", " , ", "/", " / "};
  return value >= 0 && value <= 9 ? kTexts[value] : "";
}

const char* DateSeparatorText(std::int32_t value) {
  static const char* const kTexts[] = {" ", ".", "/", ", ", "-"};
  return value >= 0 && value <= 4 ? kTexts[value] : "";
}

const char* TimeSeparatorText(std::int32_t value) {
  static const char* const kTexts[] = {" ", ".", ":"};
  return value >= 0 && value <= 2 ? kTexts[value] : "";
}

std::string ZeroPadded(long long value, size_t width) {
  std::string digits = std::to_string(std::llabs(value));
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::string YearPart(const TCalendarDate& date, const TDateTimeLayout& layout) {
  if (layout.SignedYear) {
    const std::int32_t a = HistoricalToAstronomicalYear(date.Year);
    return (a < 0 ? "-" : "") + ZeroPadded(a, 4);
  }
  const std::string digits = ZeroPadded(date.Year, 3);
  if (date.Year >= 0) return digits;
  return layout.Order <= 1 ? "BC " + digits : digits + " BC";
}

std::string MonthPart(const TCalendarDate& date, const TDateTimeLayout& layout) {
  if (layout.MonthStyle == 1)
    return layout.PadDate ? ZeroPadded(date.Month, 2) : std::to_string(date.Month);
  const std::string name = MonthName(date.Month);
  return layout.MonthStyle == 2 ? name.substr(0, 3) : name;
}

std::string DayPart(const TCalendarDate& date, const TDateTimeLayout& layout) {
  std::string text;
  if (layout.TimeStyle == 1 || layout.TimeStyle == 2) {
    const Extended day = date.Day + date.Hour / 24.0L + date.Minute / 1440.0L +
                         date.Second / 86400.0L;
    text = FormatFixed(day, layout.TimeStyle == 1 ? 4 : 5);
  } else {
    text = std::to_string(date.Day);
  }
  // Pad on the text as rounded, so 9.99999 shown as 10.0000 gets no extra zero.
  const size_t integerDigits = text.find('.') == std::string::npos ? text.size() : text.find('.');
  if (layout.PadDate && integerDigits == 1) text.insert(0, "0");
  return text;
}

std::string DatePart(const TCalendarDate& date, const TDateTimeLayout& layout) {
  if (layout.MonthStyle < 1 || layout.MonthStyle > 3) return "";
  const std::string y = YearPart(date, layout);
  const std::string m = MonthPart(date, layout);
  const std::string d = DayPart(date, layout);
  const std::string s = DateSeparatorText(layout.DateSeparator);
  // A full month name is followed by a blank instead of the separator when a number
  // comes next ("March 05, 2010", "2010 March 05").
  const std::string afterMonth = layout.MonthStyle == 3 ? " " : s;
  switch (layout.Order) {
    case 0: return y + s + m + afterMonth + d;
    case 1: return y + s + d + s + m;
    case 2: return m + afterMonth + y + s + d;
    case 3: return m + afterMonth + d + s + y;
    case 4: return d + s + y + s + m;
    case 5: return d + s + m + afterMonth + y;
    default: return y + s + m + afterMonth + d;
  }
}

std::string TimePart(const TCalendarDate& date, const TDateTimeLayout& layout) {
  if (layout.TimeStyle != 3 && layout.TimeStyle != 4) return "";
  const std::string sep = TimeSeparatorText(layout.TimeSeparator);
  std::string text =
      (layout.PadHour ? ZeroPadded(date.Hour, 2) : std::to_string(date.Hour)) + sep +
      ZeroPadded(date.Minute, 2);
  if (layout.TimeStyle == 4) text += sep + ZeroPadded(date.Second, 2);
  return text;
}

}  // namespace

TDateTimeLayout DateTimeLayoutOf(TDateTimeFmt format, bool showSeconds) {
  const auto index = static_cast<std::int32_t>(format);
  const TFormatShape& shape = kFormatShapes[index >= 0 && index <= 8 ? index : 0];
  TDateTimeLayout layout;
  layout.DateTimeSeparator = 1;
  layout.MonthStyle = shape.MonthStyle;
  layout.DateSeparator = shape.DateSeparator;
  layout.Order = shape.Order;
  layout.SignedYear = true;
  layout.PadDate = true;
  layout.TimeStyle = shape.TimeStyle + (showSeconds ? 1 : 0);
  layout.TimeSeparator = 2;
  layout.PadHour = true;
  return layout;
}

std::string FormatCalendarDate(const TCalendarDate& date, const TDateTimeLayout& layout) {
  const std::string datePart = DatePart(date, layout);
  const std::string timePart = TimePart(date, layout);
  if (datePart.empty()) return timePart;
  if (timePart.empty()) return datePart;
  return datePart + DateTimeSeparatorText(layout.DateTimeSeparator) + timePart;
}

}  // namespace qv
