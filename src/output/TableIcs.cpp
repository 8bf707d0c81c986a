#include "output/TableIcs.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "ephemeris/BodyCodes.h"
#include "tables/StatusLine.h"
#include "tables/TableEngine.h"
#include "tables/TwilightTableGenerator.h"
#include "time/DeltaTModel.h"

namespace qv {

namespace {

constexpr size_t kFoldOctets = 75;
constexpr double kUnixEpochJD = 2440587.5;
constexpr double kRadToDeg = 57.29577951308232;

// Proleptic Gregorian calendar date of a Julian day number (noon-based integer day).
void GregorianOfDayNumber(long long jdn, long long& year, int& month, int& day) {
  // Fliegel and Van Flandern's inverse, valid for every day of the years 1..9999.
  long long l = jdn + 68569;
  const long long n = 4 * l / 146097;
  l -= (146097 * n + 3) / 4;
  const long long i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const long long j = 80 * l / 2447;
  day = static_cast<int>(l - 2447 * j / 80);
  l = j / 11;
  month = static_cast<int>(j + 2 - 12 * l);
  year = 100 * (n - 49) + i + l;
}

// Gregorian year of an instant (for the range message).
long long GregorianYear(double jdUT) {
  long long year = 0;
  int month = 0, day = 0;
  GregorianOfDayNumber(static_cast<long long>(std::floor(jdUT + 0.5)), year, month, day);
  return year;
}

// The header caption of a grid column: its own caption over both rows, or the group
// caption above its column caption; each on one line.
std::string OneLine(const std::string& text) {
  std::string out;
  for (const std::string& line : TCellGrid::SplitLines(text)) {
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    out += (out.empty() ? "" : " ") + line.substr(first, line.find_last_not_of(' ') - first + 1);
  }
  return out;
}

std::string HeaderText(const TCellGrid& grid, int col, int row) {
  const TMergedRange* m = grid.MergedRangeAt(col, row);
  return m ? OneLine(grid.GetCell(m->Col, m->Row)) : OneLine(grid.GetCell(col, row));
}

// The group caption of a column (row 0), and the full caption (group and column).
std::string GroupCaption(const TCellGrid& grid, int col) { return HeaderText(grid, col, 0); }

std::string ColumnCaption(const TCellGrid& grid, int col) {
  const std::string top = HeaderText(grid, col, 0);
  const TMergedRange* m = grid.MergedRangeAt(col, 0);
  if (m && m->RowSpan > 1) return top;
  const std::string below = HeaderText(grid, col, 1);
  if (top.empty()) return below;
  return below.empty() ? top : top + " " + below;
}

// The first grid column whose caption satisfies `match`; -1 when none.
template <typename TMatch>
int FindColumn(const TCellGrid& grid, TMatch match) {
  for (int col = 0; col < grid.GetColCount(); ++col)
    if (match(ColumnCaption(grid, col))) return col;
  return -1;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// The instant column that is the event of a row of an eclipse or transit table (its
// greatest phase or least distance); -1 for tables whose every instant is an event.
int MainEventColumn(TTableType type) {
  switch (type) {
    case tt5MCSE:
    case tt5MCLE: return 1;   // instant of greatest eclipse
    case ttSE: return 10;     // maximum eclipse
    case ttLE: return 13;     // maximum eclipse
    case ttGT: return 5;      // least angular distance
    case ttTT: return 6;      // least angular distance
    default: return -1;
  }
}

bool IsEclipseType(TTableType type) { return type >= tt5MCSE && type <= ttLE; }

// "Total solar eclipse, Saros 136, magnitude 1.0495".
std::string EclipseSummary(const TCellGrid& grid, TTableType type, int gridRow) {
  const bool solar = type == tt5MCSE || type == ttSE;
  const int typeCol = FindColumn(grid, [](const std::string& c) { return c == "Eclipse type"; });
  const int sarosCol = FindColumn(grid, [](const std::string& c) { return c == "Saros"; });
  const std::string kind = typeCol >= 0 ? OneLine(grid.GetCell(typeCol, gridRow)) : std::string();
  int magnitudeCol = -1;
  if (solar) {
    magnitudeCol = FindColumn(grid, [](const std::string& c) { return c.rfind("Mag", 0) == 0; });
  } else {
    // The umbral magnitude, for a penumbral eclipse the penumbral one.
    const bool penumbral = kind == "penumbral";
    magnitudeCol = FindColumn(grid, [penumbral](const std::string& c) {
      return c.rfind("Magnitude", 0) == 0 && (penumbral ? Contains(c, "pen") : !Contains(c, "pen") && Contains(c, "umbra"));
    });
  }
  std::string summary = Capitalised(kind.empty() ? std::string("eclipse") : kind) +
                        (kind.empty() ? "" : solar ? " solar eclipse" : " lunar eclipse");
  if (kind.empty()) summary = solar ? "Solar eclipse" : "Lunar eclipse";
  if (sarosCol >= 0 && !OneLine(grid.GetCell(sarosCol, gridRow)).empty())
    summary += ", Saros " + OneLine(grid.GetCell(sarosCol, gridRow));
  if (magnitudeCol >= 0 && !OneLine(grid.GetCell(magnitudeCol, gridRow)).empty())
    summary += ", magnitude " + OneLine(grid.GetCell(magnitudeCol, gridRow));
  return summary;
}

// The local eclipse tables' columns: the instant of each contact with the altitude
// (degrees, apparent when refraction is on) in the column after it, and the column of
// the eclipse type (stored 1 partial, 2.. central for the Sun; 1 penumbral, 2 partial,
// 3 total for the Moon).
constexpr int kSolarTypeCol = 5;
constexpr int kSolarContacts[] = {6, 8, 10, 12, 14};     // C1, C2, maximum, C3, C4
constexpr int kLunarTypeCol = 6;
constexpr int kLunarContacts[] = {7, 9, 11, 13, 15, 17, 19};  // P1, U1, U2, maximum, U3, U4, P4

double SeriesValue(const TTableEngine& engine, int col, int row, bool& available) {
  const TDataSeries* series = engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(col));
  available = series && series->GetFirstIdx() + row <= series->GetLastIdx() &&
              series->Item(series->GetFirstIdx() + row).IsAvailable();
  return available ? static_cast<double>(series->Item(series->GetFirstIdx() + row).GetValue()) : 0.0;
}

// Whether the phase that names a local eclipse (the total or annular phase of a
// central one, the partial or penumbral phase otherwise) lies wholly below the
// horizon: no contact of that phase, nor its maximum, with the body above it.
bool HiddenFromPlace(const TTableEngine& engine, int row) {
  const TTableType type = engine.GetTableType();
  if (type != ttSE && type != ttLE) return false;
  bool available = false;
  std::vector<int> contacts;
  if (type == ttSE) {
    const bool central = SeriesValue(engine, kSolarTypeCol, row, available) > 1.5;
    if (central) contacts.assign(kSolarContacts + 1, kSolarContacts + 4);
    else contacts.assign(std::begin(kSolarContacts), std::end(kSolarContacts));
  } else {
    const double kind = SeriesValue(engine, kLunarTypeCol, row, available);
    const int phases = kind > 2.5 ? 3 : kind > 1.5 ? 5 : 7;  // total, partial, penumbral
    const int first = (7 - phases) / 2;
    contacts.assign(kLunarContacts + first, kLunarContacts + first + phases);
  }
  bool anyContact = false;
  for (int col : contacts) {
    SeriesValue(engine, col, row, available);
    if (!available) continue;
    anyContact = true;
    const double altitude = SeriesValue(engine, col + 1, row, available);
    if (!available || altitude >= 0) return false;
  }
  return anyContact;
}

// "Sydney" of "Sydney (Australia)".
std::string PlaceName(const std::string& place) {
  const size_t country = place.find(" (");
  return country == std::string::npos ? place : place.substr(0, country);
}

// A body in a sentence: "the Sun", "the Moon", "the Earth", "Mars".
std::string BodyInWords(std::uint8_t body) {
  if (body == bcSun || body == bcMoon || body == bcEarth) return "the " + BodyName(body);
  return BodyName(body);
}

std::string EventSummary(const TTableEngine& engine, int col, int gridRow) {
  const TCellGrid& grid = engine.Grid();
  const TTableType type = engine.GetTableType();
  if (IsEclipseType(type)) return EclipseSummary(grid, type, gridRow);
  const std::string body = BodyInWords(engine.GetBody());
  if (type == ttGT || type == ttTT) return "Transit of " + body;
  if (type == ttTwilight) {
    // The column's own name: "Civil dusk", "Moonrise", "Dark without Moon begins".
    const TDataSeries* series = engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(col));
    const std::string name = series ? series->GetDescription() : GroupCaption(grid, col);
    return name.substr(0, name.find(" ("));
  }
  const std::string event = GroupCaption(grid, col);
  switch (type) {
    case ttEquinoxesAndSolstices:
    case ttLunarPhases: return event;
    default: return event + " of " + body;
  }
}

// "2026-08-12 18:32 UT" (seconds when `seconds`), Gregorian.
std::string UTText(double jdUT, bool seconds) {
  const std::string stamp = IcsDateTime(seconds ? jdUT : std::round(jdUT * 1440.0) / 1440.0);
  std::string text = stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " +
                     stamp.substr(9, 2) + ":" + stamp.substr(11, 2);
  if (seconds) text += ":" + stamp.substr(13, 2);
  return text + " UT";
}

// The UT instant of a grid cell whose column holds instants, empty for other cells:
// the table's times are in its own scale and zone, the calendar's in UT.
std::string CellUT(const TTableEngine& engine, int col, int row, const std::string& shown) {
  const TDataSeries* series = engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(col));
  if (!series || series->GetQuantity() != qtyJulianDay) return {};
  const int index = series->GetFirstIdx() + row;
  if (index > series->GetLastIdx() || !series->Item(index).IsAvailable()) return {};
  const double value = static_cast<double>(series->Item(index).GetValue());
  const bool ut = engine.GetSettings().TimeScale == kTimeScaleUT;
  const double jdUT = ut ? value : static_cast<double>(engine.DeltaTModel().ConvertTDToUT(value));
  const bool seconds = std::count(shown.begin(), shown.end(), ':') >= 2;
  try {
    return UTText(jdUT, seconds);
  } catch (const EIcsRangeError&) {
    return {};
  }
}

// "UT+1h (* daylight saving time)": the scale and zone of the table's times, as the
// status line names them, with the daylight-saving mark explained.
std::string TableTimesText(const TTableEngine& engine) {
  std::string zone = engine.GetStatusPanels()[2];
  const std::string mark = kDSTMark;
  if (zone.size() >= mark.size() && zone.compare(zone.size() - mark.size(), mark.size(), mark) == 0) {
    zone.resize(zone.size() - mark.size());
    zone += " (* daylight saving time)";
  }
  return zone.empty() ? std::string(engine.GetSettings().TimeScale == kTimeScaleUT ? "UT" : "TD") : zone;
}

// The other columns of the row, "caption: text", and where the table was made. Every
// time of the table is in the table's own scale and zone, named on the second line,
// with its UT beside it.
std::string EventDescription(const TTableEngine& engine, int eventCol, int gridRow) {
  const TCellGrid& grid = engine.Grid();
  const TTableSettings& settings = engine.GetSettings();
  const int row = gridRow - grid.GetFixedRows();
  std::string text = engine.TableTitle() + "\n";
  text += "Times of the table in " + TableTimesText(engine) + "\n";
  const auto withUT = [&](int col, const std::string& value) {
    const std::string ut = CellUT(engine, col, row, value);
    return ut.empty() ? value : value + " (" + ut + ")";
  };
  const std::string eventText = OneLine(grid.GetCell(eventCol, gridRow));
  const std::string eventCaption = ColumnCaption(grid, eventCol);
  text += (eventCaption.empty() ? std::string("Event") : eventCaption) + ": " + withUT(eventCol, eventText) + "\n";
  for (int col = 0; col < grid.GetColCount(); ++col) {
    if (col == eventCol) continue;
    const std::string value = withUT(col, OneLine(grid.GetCell(col, gridRow)));
    // "---" marks a contact or phase the event does not have.
    if (value.empty() || value == "---") continue;
    const std::string caption = ColumnCaption(grid, col);
    text += (caption.empty() ? value : caption + ": " + value) + "\n";
  }
  if (IsLocalTableType(settings.TableType)) {
    const std::string& place = settings.Location.GetPlace();
    char position[96];
    std::snprintf(position, sizeof position, "%.4f, %.4f", static_cast<double>(settings.Location.GetGeoLatitude()) * kRadToDeg,
                  -static_cast<double>(settings.Location.GetGeoLongitude()) * kRadToDeg);
    text += "Observer: " + (place.empty() ? std::string() : place + " ") + "(" + position + ")\n";
  }
  if (!text.empty()) text.pop_back();
  return text;
}

// The same event of the same table always gets the same identifier: table type, body,
// column, the TD instant to the minute, and for local tables the observer's place.
std::string EventUid(const TTableEngine& engine, int col, double jdTD) {
  const TTableSettings& settings = engine.GetSettings();
  char uid[160];
  const long long minute = std::llround(jdTD * 1440.0);
  const bool local = IsLocalTableType(settings.TableType);
  if (local)
    std::snprintf(uid, sizeof uid, "qv-%d-%d-%d-%lld-%.4f-%.4f@quorvane", static_cast<int>(settings.TableType),
                  static_cast<int>(settings.Body), col, minute,
                  static_cast<double>(settings.Location.GetGeoLatitude()) * kRadToDeg,
                  static_cast<double>(settings.Location.GetGeoLongitude()) * kRadToDeg);
  else
    std::snprintf(uid, sizeof uid, "qv-%d-%d-%d-%lld@quorvane", static_cast<int>(settings.TableType),
                  static_cast<int>(settings.Body), col, minute);
  return uid;
}

// The grid columns whose instants are events of the table type.
std::vector<int> EventColumns(const TTableEngine& engine) {
  const TTableType type = engine.GetTableType();
  const int main = MainEventColumn(type);
  if (main >= 0) return {main};
  std::vector<int> columns;
  for (int col = 0; col < engine.Grid().GetColCount(); ++col) {
    const TDataSeries* series = engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(col));
    if (!series || series->GetQuantity() != qtyJulianDay) continue;
    // The day of a rise/set row is no event; its rise, culmination and set are.
    if ((type == ttRCS || type == ttTwilight) && col == 0) continue;
    // Nobody puts the Sun's lowest point into a calendar.
    if (type == ttTwilight && col == twcSunLowest) continue;
    columns.push_back(col);
  }
  return columns;
}
}  // namespace

std::string IcsDateTime(double jdUT) {
  const double seconds = std::round((jdUT - 0.5 - std::floor(jdUT - 0.5)) * 86400.0);
  long long dayNumber = static_cast<long long>(std::floor(jdUT - 0.5)) + 1;  // the civil day's noon JDN
  long long secondOfDay = static_cast<long long>(seconds);
  if (secondOfDay >= 86400) {
    secondOfDay -= 86400;
    ++dayNumber;
  }
  long long year = 0;
  int month = 0, day = 0;
  GregorianOfDayNumber(dayNumber, year, month, day);
  if (year < 1 || year > 9999)
    throw EIcsRangeError("iCalendar holds the years 1 to 9999 only; the instant falls in the year " +
                         std::to_string(year) + ".");
  char text[96];
  std::snprintf(text, sizeof text, "%04lld%02d%02dT%02lld%02lld%02lldZ", year, month, day, secondOfDay / 3600,
                secondOfDay / 60 % 60, secondOfDay % 60);
  return text;
}

std::string IcsEscapeText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case ';': out += "\\;"; break;
      case ',': out += "\\,"; break;
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "\\n";
        break;
      case '\n': out += "\\n"; break;
      default:
        // Other control characters are not allowed in a text value.
        if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') out += ' ';
        else out += ch;
    }
  }
  return out;
}

std::string IcsFoldLine(const std::string& line) {
  std::string out;
  size_t at = 0;
  size_t room = kFoldOctets;
  while (line.size() - at > room) {
    size_t end = at + room;
    // Never between the bytes of one UTF-8 character.
    while (end > at && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    out.append(line, at, end - at);
    out += "\r\n ";
    at = end;
    room = kFoldOctets - 1;  // the continuation's leading blank counts
  }
  out.append(line, at, std::string::npos);
  out += "\r\n";
  return out;
}

std::vector<TIcsEvent> TableIcsEvents(TTableEngine& engine) {
  std::vector<TIcsEvent> events;
  const TCellGrid& grid = engine.Grid();
  const TDeltaTModel& deltaT = engine.DeltaTModel();
  const bool ut = engine.GetSettings().TimeScale == kTimeScaleUT;
  const int rows = grid.GetRowCount() - grid.GetFixedRows();
  const std::vector<int> columns = EventColumns(engine);
  for (int row = 0; row < rows; ++row) {
    const int gridRow = row + grid.GetFixedRows();
    for (int col : columns) {
      const TDataSeries* series = engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(col));
      if (!series) continue;
      const int index = series->GetFirstIdx() + row;
      if (index > series->GetLastIdx() || !series->Item(index).IsAvailable()) continue;
      const double value = static_cast<double>(series->Item(index).GetValue());
      const double jdUT = ut ? value : static_cast<double>(deltaT.ConvertTDToUT(value));
      const double jdTD = ut ? static_cast<double>(deltaT.ConvertUTToTD(value)) : value;
      TIcsEvent event;
      event.JDUT = jdUT;
      event.Summary = EventSummary(engine, col, gridRow);
      if (HiddenFromPlace(engine, row)) {
        const std::string place = PlaceName(engine.GetSettings().Location.GetPlace());
        event.Summary += place.empty() ? " (not visible from the table's place)" : " (not visible from " + place + ")";
        event.Hidden = true;
      }
      const long long year = GregorianYear(jdUT);
      if (year < 1 || year > 9999)
        throw EIcsRangeError("iCalendar holds the years 1 to 9999 only: \"" + event.Summary + "\" in row " +
                             std::to_string(row + 1) + " falls in the year " + std::to_string(year) +
                             " (Gregorian). Choose a time range within the years 1 to 9999.");
      event.Uid = EventUid(engine, col, jdTD);
      event.Description = EventDescription(engine, col, gridRow);
      events.push_back(std::move(event));
    }
  }
  return events;
}

void WriteIcs(const std::vector<TIcsEvent>& events, const std::string& name, const std::string& stamp,
              std::ostream& out) {
  out << IcsFoldLine("BEGIN:VCALENDAR") << IcsFoldLine("VERSION:2.0")
      << IcsFoldLine("PRODID:-//Quorvane//Astronomical event tables//EN") << IcsFoldLine("CALSCALE:GREGORIAN")
      << IcsFoldLine("METHOD:PUBLISH") << IcsFoldLine("X-WR-CALNAME:" + IcsEscapeText(name));
  for (const TIcsEvent& event : events) {
    out << IcsFoldLine("BEGIN:VEVENT") << IcsFoldLine("UID:" + event.Uid) << IcsFoldLine("DTSTAMP:" + stamp)
        << IcsFoldLine("DTSTART:" + IcsDateTime(event.JDUT)) << IcsFoldLine("SUMMARY:" + IcsEscapeText(event.Summary))
        << IcsFoldLine("DESCRIPTION:" + IcsEscapeText(event.Description))
        // An instant, not a busy time.
        << IcsFoldLine("TRANSP:TRANSPARENT") << IcsFoldLine("END:VEVENT");
  }
  out << IcsFoldLine("END:VCALENDAR");
}

int HiddenIcsEventCount(TTableEngine& engine) {
  const std::vector<TIcsEvent> events = TableIcsEvents(engine);
  return static_cast<int>(std::count_if(events.begin(), events.end(), [](const TIcsEvent& e) { return e.Hidden; }));
}

void WriteTableIcs(TTableEngine& engine, std::ostream& out, bool withHidden) {
  std::vector<TIcsEvent> events = TableIcsEvents(engine);
  if (!withHidden) std::erase_if(events, [](const TIcsEvent& e) { return e.Hidden; });
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const double jdNow = kUnixEpochJD + std::chrono::duration<double>(now).count() / 86400.0;
  WriteIcs(events, engine.TableTitle(), IcsDateTime(jdNow), out);
}

}  // namespace qv
