/*
 * Maps a table document to and from its XML element tree. TValueReader and TValueWriter each wrap
 * one element and convert the values below it through the DocumentValues functions. ReadSettings
 * and WriteSettings, and the bodies of ReadTableDocument and WriteTableDocument, mirror each other
 * element by element. Reading checks version and content first, then starts from
 * DocumentDefaults(current), so a missing element keeps its default. A present element whose text
 * does not parse or lies outside its range throws EDocumentValueError naming its path, such as
 * "Settings/TimeRange/JDStart". The layout state goes into a separate Docking element, handled by
 * the two layout functions at the end.
 */
#include "documents/TableDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "files/TextForXml.h"
#include "observer/DaylightSavingTime.h"
#include "observer/ObserverRanges.h"
#include "tables/TableTypes.h"
#include "time/Calendars.h"
#include "time/DatesAndTimes.h"
#include "time/MonthRange.h"

namespace qv {

namespace {

// The Julian days a time range may take (1 January -2999 and 1 January 3000, 0h).
constexpr double kJDMin = 625673.5;
constexpr double kJDMax = 2816787.5;
// Latitude and longitude limits (90 and 180 degrees in radians), rounded up to the 12
// digits a document writes, so that every value read is read again after writing.
constexpr double kLatitudeLimit = 1.5707963268;
constexpr double kLongitudeLimit = 3.14159265359;
// Checks, in degrees, that the rounded limits still reach the ranges the rest of the program
// allows.
static_assert(kLatitudeLimit * 180 / 3.14159265358979 >= kMaxLatitudeDeg && kLongitudeLimit >= 3.14159265358979);
// Seconds east of UT.
constexpr std::int64_t kTimeZoneLimitSeconds = static_cast<std::int64_t>(kMaxTimeZoneHours * 3600);
// Because the range is symmetric, one limit serves both signs.
static_assert(kMinTimeZoneHours == -kMaxTimeZoneHours);
// One range for the time zone everywhere: what a document, a place or the command line
// takes, the date accepts.
static_assert(kTimeZoneLimitSeconds == TDate::MaxTimeShift);
// These are Float's default bounds; with them any finite number passes.
constexpr double kMaxFloat = std::numeric_limits<double>::max();
// A generous bound for counts, widths and ticks: far beyond any sensible value, small
// enough that no arithmetic on it overflows.
constexpr int kMaxCount = 10000;

std::string Fill(std::string format, const std::string& value) {
  // Replaces the first "%s", or the first "%d" when there is none, so nested calls fill
  // placeholders left to right, as for the version message's major and minor numbers.
  const auto at = format.find("%s") != std::string::npos ? format.find("%s") : format.find("%d");
  if (at != std::string::npos) format.replace(at, 2, value);
  return format;
}

// Shown in messages: a hand-edited value, cut short when long.
std::string Quoted(std::string_view text) {
  // For example, a 50-character value shows as its first 40 characters, then "...", all in single
  // quotes.
  constexpr std::size_t kShown = 40;
  std::string shown(text.substr(0, kShown));
  if (text.size() > kShown) shown += "...";
  return "'" + shown + "'";
}

// Reads the values below one element; `path` names it in messages ("Settings/").
class TValueReader {
 public:
  TValueReader(pugi::xml_node node, std::string path) : FNode(node), FPath(std::move(path)) {}

  // A missing child gives a null node whose children are null too, so every read below it returns
  // its fallback. The path still grows, e.g. "Settings/" plus "TimeRange" gives
  // "Settings/TimeRange/".
  TValueReader Child(const char* name) const { return {FNode.child(name), FPath + name + "/"}; }
  bool Has(const char* name) const { return static_cast<bool>(FNode.child(name)); }

  std::int64_t Integer(const char* name, std::int64_t fallback, std::int64_t min, std::int64_t max) const {
    const pugi::xml_node node = FNode.child(name);
    // Only an absent element takes the fallback, which is not range-checked; an element that is
    // present but empty fails as not an integer.
    if (!node) return fallback;
    const char* text = node.text().get();
    const auto value = ParseDocumentInteger(text);
    if (!value) Fail(name, Quoted(text) + " is not an integer.");
    // Both bounds are inclusive.
    if (*value < min || *value > max)
      Fail(name, Quoted(text) + " is outside " + std::to_string(min) + " .. " + std::to_string(max) + ".");
    return *value;
  }

  int Int(const char* name, std::int64_t fallback, std::int64_t min, std::int64_t max) const {
    // The narrowing cast relies on the caller's min and max fitting into int.
    return static_cast<int>(Integer(name, fallback, min, max));
  }

  double Float(const char* name, double fallback, double min = -kMaxFloat, double max = kMaxFloat) const {
    const pugi::xml_node node = FNode.child(name);
    if (!node) return fallback;
    const char* text = node.text().get();
    const auto value = ParseDocumentFloat(text);
    if (!value) Fail(name, Quoted(text) + " is not a number.");
    // Example message: "Settings/Observer/GeoLatitude: '2' is outside -1.5707963268 ..
    // 1.5707963268."
    if (*value < min || *value > max)
      Fail(name, Quoted(text) + " is outside " + FormatDocumentFloat(min) + " .. " + FormatDocumentFloat(max) + ".");
    return *value;
  }

  bool Bool(const char* name, bool fallback) const {
    const pugi::xml_node node = FNode.child(name);
    if (!node) return fallback;
    const char* text = node.text().get();
    const auto value = ParseDocumentBool(text);
    // Accepts the looser forms ParseDocumentBool takes, such as "yes" or "-1", while the writer
    // always writes "True" or "False".
    if (!value) Fail(name, Quoted(text) + " is not True or False.");
    return *value;
  }

  TColor Color(const char* name, TColor fallback) const {
    const pugi::xml_node node = FNode.child(name);
    if (!node) return fallback;
    const char* text = node.text().get();
    const auto value = ParseDocumentColor(text);
    if (!value) Fail(name, Quoted(text) + " is not a colour ($00BBGGRR).");
    return *value;
  }

  // Line breaks as the XML reader gives them: a carriage return (only possible as
  // "&#13;") becomes a line feed, as it would after the next writing and reading.
  std::string String(const char* name, const std::string& fallback) const {
    const pugi::xml_node node = FNode.child(name);
    if (!node) return fallback;
    // Unlike the number readers, an empty element gives an empty string rather than the fallback.
    std::string text = node.text().get();
    std::replace(text.begin(), text.end(), '\r', '\n');
    // A character reference may smuggle in a control character that no XML file can hold.
    return WithoutControlCharacters(text);
  }

  // `name` empty: the problem is with this element as a whole.
  [[noreturn]] void Fail(const std::string& name, const std::string& problem) const {
    // For example, path "Settings/TimeRange/" and name "JDStart" give
    // "Settings/TimeRange/JDStart"; an empty name drops the trailing "/".
    std::string where = FPath + name;
    if (name.empty() && !where.empty()) where.pop_back();
    throw EDocumentValueError(where + ": " + problem);
  }

 private:
  pugi::xml_node FNode;
  std::string FPath;
};

// Writes the values below one element.
class TValueWriter {
 public:
  explicit TValueWriter(pugi::xml_node node) : FNode(node) {}

  // Each call appends a new element in call order, so writing a name twice makes two elements, and
  // the reader's child lookup takes the first.
  TValueWriter Child(const char* name) { return TValueWriter(FNode.append_child(name)); }
  // XML has no room for control characters (other than line breaks and tabs).
  void String(const char* name, const std::string& value) {
    FNode.append_child(name).text().set(WithoutControlCharacters(value).c_str());
  }
  void Integer(const char* name, std::int64_t value) { String(name, FormatDocumentInteger(value)); }
  void Float(const char* name, double value) { String(name, FormatDocumentFloat(value)); }
  void Bool(const char* name, bool value) { String(name, FormatDocumentBool(value)); }
  void Color(const char* name, TColor value) { String(name, FormatDocumentColor(value)); }

 private:
  pugi::xml_node FNode;
};

// Daylight-saving rules are CR LF separated in the observer and one per line in the
// file (XML readers turn CR LF into LF).
std::string RulesToFile(const std::string& rules) {
  // For example, "A\r\nB" becomes "A\nB"; a CR without a following LF is kept.
  std::string text;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (rules[i] == '\r' && i + 1 < rules.size() && rules[i + 1] == '\n') continue;
    text += rules[i];
  }
  return text;
}

std::string RulesFromFile(const std::string& text) {
  std::string rules;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops every CR and writes CR LF for each LF, so "A\nB" becomes "A\r\nB".
    if (text[i] == '\r') continue;
    if (text[i] == '\n') rules += '\r';
    rules += text[i];
  }
  return rules;
}

// Saros lists are digits separated by commas; they end up in the catalogue's SQL.
bool IsSarosList(const std::string& text) {
  // digitSeen records whether the current number has a digit yet, so "1,,2", ",1" and "1," are
  // refused while "117, 118" and the empty list pass.
  bool digitSeen = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digitSeen = true;
    } else if (c == ',') {
      if (!digitSeen) return false;
      digitSeen = false;
    } else if (c != ' ') {
      return false;
    }
  }
  return text.empty() || digitSeen;
}

void ReadObserver(const TValueReader& r, TObserverData& o) {
  // Each fallback is the observer's current value, which for a document being read is the one
  // DocumentDefaults set.
  o.SetPlace(r.String("Place", o.GetPlace()));
  o.SetGeoLongitude(r.Float("GeoLongitude", static_cast<double>(o.GetGeoLongitude()), -kLongitudeLimit, kLongitudeLimit));
  o.SetGeoLatitude(r.Float("GeoLatitude", static_cast<double>(o.GetGeoLatitude()), -kLatitudeLimit, kLatitudeLimit));
  // The ranges the command line and the dialogs accept: beyond them refraction and the
  // dip of the horizon are no longer finite and the tables fill with nonsense.
  o.SetGeoElevation(r.Float("GeoElevation", static_cast<double>(o.GetGeoElevation()), kMinElevationM, kMaxElevationM));
  o.SetTemperature(
      r.Float("Temperature", static_cast<double>(o.GetTemperature()), kMinTemperatureC, kMaxTemperatureC));
  o.SetPressure(r.Float("Pressure", static_cast<double>(o.GetPressure()), kMinPressureMbar, kMaxPressureMbar));
  // Float's bounds are inclusive, so IsObserverHumidity makes the final decision at the upper end.
  const double humidity = r.Float("Humidity", static_cast<double>(o.GetHumidity()), kMinHumidityPercent,
                                  kHumidityPercentBelow);
  if (!IsObserverHumidity(humidity)) r.Fail("Humidity", Quoted(FormatDocumentFloat(humidity)) + " is not below 100.");
  o.SetHumidity(humidity);
  o.SetSnellenRatio(r.Float("SnellenRatio", static_cast<double>(o.GetSnellenRatio()), 0, 100));
  o.SetStdTimeZone(r.Int("StdTimeZone", o.GetStdTimeZone(), -kTimeZoneLimitSeconds, kTimeZoneLimitSeconds));
  // The rules are converted to the CR LF form the observer holds before they are checked.
  const std::string rules = RulesFromFile(r.String("DSTs", ""));
  // As on the command line: a rule that does not read is refused, not taken for none.
  if (const std::string line = FirstInvalidDSTLine(rules); !line.empty())
    r.Fail("DSTs", Quoted(line) + " is not a daylight-saving rule.");
  o.SetDSTs(rules);
}

void ReadRCSRange(const TValueReader& r, TRCSRange& range) {
  // The fallbacks agree with each other: 2012-1 plus 12 months ends in 2012-12, and the 366 days
  // match that leap year.
  range.YearStart = r.Int("YearStart", 2012, -2999, 3000);
  range.YearStop = r.Int("YearStop", 2012, -2999, 3000);
  range.MonthStart = r.Int("MonthStart", 1, 1, 12);
  range.MonthStop = r.Int("MonthStop", 12, 1, 12);
  range.NumMonths = r.Int("NumMonths", 12, 1, 120);
  range.NumDays = r.Int("NumDays", 366, 1, 3700);
  // The fields are stored redundantly; a hand edit that makes them disagree would
  // leave the rise/set table with two different month ranges.
  TRCSRange complete = range;
  // Only YearStop, MonthStop and NumDays are compared against CompleteMonthRange's result.
  CompleteMonthRange(complete);
  if (complete.YearStop != range.YearStop || complete.MonthStop != range.MonthStop ||
      complete.NumDays != range.NumDays)
    r.Fail("", "the months " + std::to_string(range.YearStart) + "-" + std::to_string(range.MonthStart) +
                   " + " + std::to_string(range.NumMonths) + " do not end in " + std::to_string(range.YearStop) +
                   "-" + std::to_string(range.MonthStop) + " with " + std::to_string(range.NumDays) + " days.");
}

void ReadSettings(const TValueReader& r, TTableSettings& s) {
  // Enum values are stored as integers, so each range check runs from the first to the last
  // enumerator the reader accepts.
  s.TableType = static_cast<TTableType>(r.Int("TableType", 0, 0, kTableTypeCount - 1));
  const TValueReader range = r.Child("TimeRange");
  s.JDStart = range.Float("JDStart", 2415020.5, kJDMin, kJDMax);
  s.JDStop = range.Float("JDStop", 2451544.5, kJDMin, kJDMax);
  // Equal days pass; only a start after the stop is refused.
  if (s.JDStart > s.JDStop)
    range.Fail("", "JDStart " + FormatDocumentFloat(s.JDStart) + " is after JDStop " + FormatDocumentFloat(s.JDStop) + ".");
  // This RCS range sits under TimeRange, apart from the Settings/RCS element that holds the mode
  // and the altitudes.
  ReadRCSRange(range.Child("RCS"), s.RCSRange);
  s.TimeScale = r.Int("TimeScale", 0, 0, 1);
  s.TimeShiftMode = static_cast<TTimeShiftMode>(r.Int("TimeShiftMode", 0, tsmNone, tsmSTZDST));
  s.Body = static_cast<std::uint8_t>(r.Int("Body", bcSun, bcMercury, bcEarth));
  ReadObserver(r.Child("Observer"), s.Location);
  const TValueReader rcs = r.Child("RCS");
  s.RCSMode = static_cast<TAltitudeMode>(rcs.Int("Mode", 0, amHorizon, kLastAltitudeMode));
  // There are eleven altitudes, CA0 .. CA10, each in -90 .. 90; missing ones become 0.
  for (int i = 0; i < 11; ++i) {
    const std::string name = "CA" + std::to_string(i);
    s.RCSCA[static_cast<std::size_t>(i)] = rcs.Float(name.c_str(), 0, -90, 90);
  }
  const TValueReader filter = r.Child("Filter");
  s.EclipseFilter.IsFiltered = filter.Bool("IsFiltered", false);
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Type" + std::to_string(i);
    s.EclipseFilter.EclipseTypes[static_cast<std::size_t>(i)] = filter.Bool(name.c_str(), true);
  }
  s.EclipseFilter.Saros = filter.String("Saros", "");
  // The check runs before blanks are removed, so the error quotes the text as the file has it.
  if (!IsSarosList(s.EclipseFilter.Saros))
    filter.Fail("Saros", Quoted(s.EclipseFilter.Saros) + " is not a list of Saros numbers.");
  // For example, "117, 118" is stored as "117,118".
  s.EclipseFilter.Saros.erase(std::remove(s.EclipseFilter.Saros.begin(), s.EclipseFilter.Saros.end(), ' '),
                              s.EclipseFilter.Saros.end());
  // There are no bounds here, so any finite magnitude is taken.
  s.EclipseFilter.Magnitude = filter.Float("Magnitude", -10);
  s.Equinox = static_cast<TEquinox>(r.Int("Equinox", eqOfDate, eqOfDate, eqJ2000));
  // Tables are ecliptical or equatorial; the horizontal frame is not offered for them.
  s.ReferenceFrame = static_cast<TReferenceFrame>(r.Int("ReferenceFrame", rfEcliptical, rfEquatorial, rfEcliptical));
  s.AzimuthMode = static_cast<TAzimuthMode>(r.Int("AzimuthMode", amSouth, amSouth, amNorth));
  const TValueReader format = r.Child("Format");
  s.TimeFmt = static_cast<TTimeFmt>(format.Int("TimeFmt", tfBoth, tfDate, tfBoth));
  s.AngleFmt = static_cast<TAngleFmt>(format.Int("AngleFmt", afSexagesimal, afSexagesimal, afDecimal));
  s.TimeSpanFmt = static_cast<TTimeSpanFmt>(format.Int("TimeSpanFmt", tsfDays, tsfDays, tsfDHMS));
  s.RAFmt = static_cast<TRAFmt>(format.Int("RAFmt", rafHours, rafHours, rafSexagesimal));
  // The field MoonDistFmt is stored under the element name SatelliteDistFmt.
  s.MoonDistFmt = static_cast<TSatelliteDistFmt>(format.Int("SatelliteDistFmt", mdfAU, mdfAU, mdfRadii));
}

void WriteSettings(TValueWriter w, const TTableSettings& s) {
  // Writes every value unconditionally, in the nesting ReadSettings expects; renaming an element
  // here means renaming it there too.
  w.Integer("TableType", s.TableType);
  TValueWriter range = w.Child("TimeRange");
  range.Float("JDStart", s.JDStart);
  range.Float("JDStop", s.JDStop);
  TValueWriter rcsRange = range.Child("RCS");
  rcsRange.Integer("YearStart", s.RCSRange.YearStart);
  rcsRange.Integer("YearStop", s.RCSRange.YearStop);
  rcsRange.Integer("MonthStart", s.RCSRange.MonthStart);
  rcsRange.Integer("MonthStop", s.RCSRange.MonthStop);
  rcsRange.Integer("NumMonths", s.RCSRange.NumMonths);
  rcsRange.Integer("NumDays", s.RCSRange.NumDays);
  w.Integer("TimeScale", s.TimeScale);
  w.Integer("TimeShiftMode", s.TimeShiftMode);
  w.Integer("Body", s.Body);
  TValueWriter o = w.Child("Observer");
  const TObserverData& l = s.Location;
  o.String("Place", l.GetPlace());
  o.Float("GeoLongitude", static_cast<double>(l.GetGeoLongitude()));
  o.Float("GeoLatitude", static_cast<double>(l.GetGeoLatitude()));
  o.Float("GeoElevation", static_cast<double>(l.GetGeoElevation()));
  o.Float("Temperature", static_cast<double>(l.GetTemperature()));
  o.Float("Pressure", static_cast<double>(l.GetPressure()));
  o.Float("Humidity", static_cast<double>(l.GetHumidity()));
  o.Float("SnellenRatio", static_cast<double>(l.GetSnellenRatio()));
  o.Integer("StdTimeZone", l.GetStdTimeZone());
  // Rules go out one per line, the form RulesFromFile turns back into CR LF.
  o.String("DSTs", RulesToFile(l.GetDSTs()));
  TValueWriter rcs = w.Child("RCS");
  rcs.Integer("Mode", s.RCSMode);
  for (int i = 0; i < 11; ++i)
    rcs.Float(("CA" + std::to_string(i)).c_str(), s.RCSCA[static_cast<std::size_t>(i)]);
  TValueWriter filter = w.Child("Filter");
  filter.Bool("IsFiltered", s.EclipseFilter.IsFiltered);
  for (int i = 0; i < 4; ++i)
    filter.Bool(("Type" + std::to_string(i)).c_str(), s.EclipseFilter.EclipseTypes[static_cast<std::size_t>(i)]);
  filter.String("Saros", s.EclipseFilter.Saros);
  filter.Float("Magnitude", s.EclipseFilter.Magnitude);
  w.Integer("Equinox", s.Equinox);
  w.Integer("ReferenceFrame", s.ReferenceFrame);
  w.Integer("AzimuthMode", s.AzimuthMode);
  TValueWriter format = w.Child("Format");
  format.Integer("TimeFmt", s.TimeFmt);
  format.Integer("AngleFmt", s.AngleFmt);
  format.Integer("TimeSpanFmt", s.TimeSpanFmt);
  format.Integer("RAFmt", s.RAFmt);
  format.Integer("SatelliteDistFmt", s.MoonDistFmt);
}

void CheckVersionAndContent(pugi::xml_node root) {
  const TValueReader r(root, "");
  // Any 64-bit number reads here, so a wrong version gives the version message rather than a range
  // message; a missing number counts as 0.
  const std::int64_t major = r.Integer("Major", 0, std::numeric_limits<std::int64_t>::min(),
                                       std::numeric_limits<std::int64_t>::max());
  const std::int64_t minor = r.Integer("Minor", 0, std::numeric_limits<std::int64_t>::min(),
                                       std::numeric_limits<std::int64_t>::max());
  // Both numbers must match exactly, so neither an older nor a newer minor version is read.
  if (major != kDocumentMajor || minor != kDocumentMinor)
    throw EDocumentError(Fill(Fill(kInvalidVersionMessage, std::to_string(major)), std::to_string(minor)));
  const std::string content = r.String("Content", "");
  // The content text is compared exactly, after String's line-break and control-character
  // handling.
  if (content != kDocumentContent) throw EDocumentError(Fill(kInvalidContentMessage, content));
}

}  // namespace

// Builds the document that a file with no optional elements reads as; ReadTableDocument then
// overrides it value by value.
TTableDocument DocumentDefaults(const TTableDocument& current) {
  TTableDocument d;
  TTableSettings& s = d.Settings;
  // What a document does not store stays as it was.
  s.TimeShift = current.Settings.TimeShift;
  s.UseDST = current.Settings.UseDST;
  s.Refraction = current.Settings.Refraction;
  s.TableType = ttEquinoxesAndSolstices;
  s.JDStart = 2415020.5;
  s.JDStop = 2451544.5;
  s.RCSRange = {2012, 1, 12, 366, 2012, 12};
  s.TimeScale = kTimeScaleTD;
  s.TimeShiftMode = tsmNone;
  s.Body = bcSun;
  s.Location.Assign(TObserverData());
  s.Location.SetPlace("Berlin (Germany)");
  // Angles are in radians, matching the limits above; the 3600 below is the time zone in seconds
  // east of UT, one hour.
  s.Location.SetGeoLongitude(-0.235811435237L);
  s.Location.SetGeoLatitude(0.916297857297L);
  s.Location.SetGeoElevation(50);
  s.Location.SetTemperature(20);
  s.Location.SetPressure(1010);
  s.Location.SetHumidity(50);
  s.Location.SetSnellenRatio(1);
  s.Location.SetStdTimeZone(3600);
  s.Location.SetDSTs("");
  s.RCSMode = amHorizon;
  s.RCSCA.fill(0);
  s.EclipseFilter = TEclipseFilterInfo();
  s.Equinox = eqOfDate;
  s.ReferenceFrame = rfEcliptical;
  s.AzimuthMode = amSouth;
  s.TimeFmt = tfBoth;
  s.AngleFmt = afSexagesimal;
  s.TimeSpanFmt = tsfDays;
  s.RAFmt = rafHours;
  s.MoonDistFmt = mdfAU;
  d.Chart = TChartSettings();
  // Tick counts and mouse mode are kept from `current`, and ReadTableDocument later uses the same
  // ticks as fallbacks.
  d.Chart.XTicks = current.Chart.XTicks;
  d.Chart.YTicks = current.Chart.YTicks;
  d.Chart.MouseMode = current.Chart.MouseMode;
  d.Chart.GridStyle = gsNone;
  d.PlotInfo = TPlotInfo();
  // These two values match the reader's fallbacks for Marker and Detect360.
  d.PlotInfo.Marker = 23;
  d.PlotInfo.Detect360 = true;
  d.Regression = TRegressionInfo();
  return d;
}

// Element order follows the calls: Major, Minor and Content first, then DeltaT, Settings, Chart,
// PlotInfo, Regression and Grid, with Docking last.
void WriteTableDocument(pugi::xml_node root, const TTableDocument& d) {
  TValueWriter w(root);
  w.Integer("Major", kDocumentMajor);
  w.Integer("Minor", kDocumentMinor);
  w.String("Content", kDocumentContent);
  TValueWriter deltaT = w.Child("DeltaT");
  deltaT.String("DeltaTFile", d.DeltaTFile);
  deltaT.Bool("UseInternalDeltaTTable", d.UseInternalDeltaTTable);
  WriteSettings(w.Child("Settings"), d.Settings);
  TValueWriter chart = w.Child("Chart");
  chart.Color("ChartColor", d.Chart.BackgroundColor);
  chart.Color("XAxisColor", d.Chart.XAxisColor);
  chart.Color("YAxisColor", d.Chart.YAxisColor);
  chart.Integer("XAxisTicks", d.Chart.XTicks);
  chart.Integer("YAxisTicks", d.Chart.YTicks);
  chart.Color("GridColor", d.Chart.GridColor);
  chart.Integer("GridStyle", d.Chart.GridStyle);
  TValueWriter plot = w.Child("PlotInfo");
  plot.Integer("TableType", d.PlotInfo.TableType);
  plot.Integer("IDX", d.PlotInfo.IDX);
  plot.Integer("IDY", d.PlotInfo.IDY);
  plot.String("Caption", d.PlotInfo.Caption);
  plot.String("DataUnit", d.PlotInfo.DataUnit);
  plot.Integer("Marker", d.PlotInfo.Marker);
  plot.Color("MarkerColor", d.PlotInfo.MarkerColor);
  plot.Color("LineColor", d.PlotInfo.LineColor);
  plot.Integer("LineStyle", d.PlotInfo.LineStyle);
  plot.Integer("LineWidth", d.PlotInfo.LineWidth);
  plot.Bool("Detect360", d.PlotInfo.Detect360);
  TValueWriter regression = w.Child("Regression");
  regression.Bool("Show", d.Regression.ShowRegressionLine);
  regression.Integer("Order", d.Regression.Order);
  // The coefficients are written even though ReadTableDocument does not read them back.
  regression.Float("A0", d.Regression.A0);
  regression.Float("A1", d.Regression.A1);
  regression.Float("A2", d.Regression.A2);
  regression.Float("Epoch", d.Regression.Epoch);
  regression.Float("UnitOfTime", d.Regression.UnitOfTime);
  regression.Color("LineColor", d.Regression.LineColor);
  regression.Integer("LineWidth", d.Regression.LineWidth);
  TValueWriter grid = w.Child("Grid");
  grid.Integer("Row", d.GridRow);
  grid.Integer("Col", d.GridCol);
  WriteLayoutElement(root.append_child("Docking"), d.LayoutState);
}

TTableDocument ReadTableDocument(pugi::xml_node root, const TTableDocument& current) {
  // The version is checked before any value, so a file of another format fails with the version or
  // content message rather than a value error.
  CheckVersionAndContent(root);
  TTableDocument d = DocumentDefaults(current);
  const TValueReader r(root, "");
  const TValueReader deltaT = r.Child("DeltaT");
  // A missing DeltaTFile element names the default table, and DocumentDeltaTModel still checks
  // whatever name is read.
  d.DeltaTFile = deltaT.String("DeltaTFile", kDefaultDeltaTFile);
  d.UseInternalDeltaTTable = deltaT.Bool("UseInternalDeltaTTable", true);
  ReadSettings(r.Child("Settings"), d.Settings);

  const TValueReader chart = r.Child("Chart");
  d.Chart.BackgroundColor = chart.Color("ChartColor", 0x00FFFFFF);
  d.Chart.XAxisColor = chart.Color("XAxisColor", 0x00000000);
  d.Chart.YAxisColor = chart.Color("YAxisColor", 0x00000000);
  // Tick counts fall back to the caller's values, not a fixed number, and are capped at kMaxCount.
  d.Chart.XTicks = chart.Int("XAxisTicks", current.Chart.XTicks, 0, kMaxCount);
  d.Chart.YTicks = chart.Int("YAxisTicks", current.Chart.YTicks, 0, kMaxCount);
  d.Chart.GridColor = chart.Color("GridColor", 0x00C0C0C0);
  d.Chart.GridStyle = static_cast<TGridStyle>(chart.Int("GridStyle", gsNone, gsNone, gsDotLines));

  const TValueReader plot = r.Child("PlotInfo");
  d.PlotInfo.TableType = static_cast<TTableType>(plot.Int("TableType", 0, 0, kTableTypeCount - 1));
  d.PlotInfo.IDX = plot.Int("IDX", -1, -1, 255);
  d.PlotInfo.IDY = plot.Int("IDY", -1, -1, 255);
  d.PlotInfo.Caption = plot.String("Caption", "");
  d.PlotInfo.DataUnit = plot.String("DataUnit", "");
  d.PlotInfo.Marker = static_cast<std::uint8_t>(plot.Int("Marker", 23, 0, 255));
  d.PlotInfo.MarkerColor = plot.Color("MarkerColor", 0x00800000);
  d.PlotInfo.LineColor = plot.Color("LineColor", 0x00C0C0C0);
  d.PlotInfo.LineStyle = static_cast<TPenStyle>(plot.Int("LineStyle", psSolid, psSolid, psAlternate));
  d.PlotInfo.LineWidth = plot.Int("LineWidth", 1, 0, 100);
  d.PlotInfo.Detect360 = plot.Bool("Detect360", true);

  // The coefficients are recomputed from the table; only the choices are read.
  const TValueReader regression = r.Child("Regression");
  // Resetting here drops the regression values DocumentDefaults set, so A0 .. A2 stay at
  // TRegressionInfo's own values.
  d.Regression = TRegressionInfo();
  d.Regression.ShowRegressionLine = regression.Bool("Show", false);
  d.Regression.Order = regression.Int("Order", 0, 0, 2);
  d.Regression.Epoch = regression.Float("Epoch", 2451544.5);
  // The lower bound of 1e-6 keeps the unit of time positive, so 0 and negative values are refused.
  d.Regression.UnitOfTime = regression.Float("UnitOfTime", 36525, 1e-6, kMaxFloat);
  d.Regression.LineColor = regression.Color("LineColor", 0x000000FF);
  d.Regression.LineWidth = regression.Int("LineWidth", 1, 0, 100);

  const TValueReader grid = r.Child("Grid");
  // Row and column take any non-negative int; this function does not check them against the
  // table's size.
  d.GridRow = grid.Int("Row", 2, 0, std::numeric_limits<int>::max());
  d.GridCol = grid.Int("Col", 0, 0, std::numeric_limits<int>::max());
  // A missing Docking element gives a null node and therefore an empty layout state.
  d.LayoutState = ReadLayoutElement(root.child("Docking"));
  return d;
}

void WriteLayoutElement(pugi::xml_node docking, const std::string& layoutState) {
  // Unlike TValueWriter::String, this writes the text exactly as given.
  docking.append_child("State").text().set(layoutState.c_str());
}

std::string ReadLayoutElement(pugi::xml_node docking) {
  // A missing State element reads as an empty string.
  std::string state = docking.child("State").text().get();
  // Base64 may be wrapped over lines by a hand edit; the blanks carry nothing.
  std::erase_if(state, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
  return state;
}

}  // namespace qv
