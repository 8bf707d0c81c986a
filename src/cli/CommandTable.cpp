// quorvane-cli table: calculates one of the program's event tables from the catalogue
// with the table engine and writes it as text, CSV, HTML or JSON.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>
#include <iostream>

#include "chart/ChartPlot.h"
#include "cli/ArgParser.h"
#include "cli/BodyOption.h"
#include "cli/ChoiceOption.h"
#include "cli/Commands.h"
#include "cli/ConventionOption.h"
#include "cli/DataPaths.h"
#include "cli/ObserverOption.h"
#include "cli/OutputText.h"
#include "cli/PlacesOption.h"
#include "cli/TableSession.h"
#include "cli/WeatherOptions.h"
#include "documents/DocumentFiles.h"
#include "documents/EngineDocument.h"
#include "observer/DaylightSavingTime.h"
#include "observer/ObserverRanges.h"
#include "observer/PlaceText.h"
#include "tables/EclipseFilter.h"
#include "time/Calendars.h"
#include "time/DateErrors.h"
#include "time/DeltaT.h"
#include "time/MonthRange.h"
#include "time/Numeric.h"

namespace qv::cli {
namespace {

std::string TableHelp() {
  return std::string(
    "Usage: quorvane-cli table --type N|NAME [--body NAME] [--from YEAR --to YEAR]\n"
    "                          [--timescale td|ut] [--shift none|mlt|stz|stzdst]\n"
    "                          [--observer LAT,LON[,HEIGHT]] [--place NAME]\n"
    "                          [--zone HOURS] [--dst-rules LINE]...\n"
    "                          [--frame equatorial|ecliptical] [--equinox date|j2000]\n"
    "                          [--time-format date|jd|both]\n"
    "                          [--angles sexagesimal|decimal] [--ra hours|degrees]\n"
    "                          [--time-spans dhms|days] [--moon-distance km|au|radii]\n"
    "                          [--months YYYY-MM:N] [--catalogue FILE]\n"
    "                          [--eclipse-types LIST] [--saros LIST]\n"
    "                          [--min-magnitude M]\n"
    "                          [--output FILE] [--yes]\n"
    "                          [--no-progress] --format text|csv|html|xlsx|ics|json\n"
    "                          [--save-document FILE.qtx]\n"
    "       quorvane-cli table --document FILE.qtx [--catalogue FILE] [--output FILE]\n"
    "                          [--yes] [--no-progress] --format FORMAT\n"
    "       quorvane-cli table (--type N|NAME [options] | --document FILE.qtx)\n"
    "                          --regression ID [--degree 0|1|2] [--epoch YEAR]\n"
    "                          [--unit days|years|centuries] [--output FILE]\n"
    "\n"
    "Calculates an event table from the catalogue, as the program's table engine\n"
    "makes it, and writes the grid (both header rows, then the rows) as plain text,\n"
    "comma-separated values, HTML or an Office Open XML spreadsheet (.xlsx: merged\n"
    "header cells, column widths, row colours, numbers as numbers, dates from 1900\n"
    "on as dates with the Julian day beside them, a page setup for printing), the\n"
    "table's events as an iCalendar file (.ics: one event per instant in UTC, the\n"
    "row's other columns as its description; years 1..9999 only), or the typed\n"
    "data table (columns with their descriptions, quantities, units and values) as\n"
    "JSON.\n"
    "\n"
    "Options:\n"
    "  --type N|NAME       table type, by number or name:\n"
    "                        0 seasons       equinoxes and solstices\n"
    "                        1 apsides       perihelion, aphelion and nodes\n"
    "                        2 elongations   conjunctions, elongations, stations of\n"
    "                                        Mercury and Venus\n"
    "                        3 oppositions   conjunctions, oppositions, stations of\n"
    "                                        Mars .. Neptune\n"
    "                        4 phases        phases of the Moon\n"
    "                        5 solar-canon, 6 lunar-canon, 7 solar-local,\n"
    "                        8 lunar-local, 9 transits, 10 local-transits,\n"
    "                        11 riseset (or rcs) rise, culmination and set\n"
    "                        12 twilight     twilight and dark sky, night by night\n"
    "                        (where the engine has a generator)\n"
    "  --body NAME         Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune,\n"
    "                      Pluto, Moon, Sun, Earth or a body code; a body the type does\n"
    "                      not allow is replaced by the type's default body\n"
    "  --from YEAR         start of the range, astronomical year, fractions allowed\n"
    "                      (1900.5 is 1900 July 2); -2999..3000 (default 1900)\n"
    "  --to YEAR           end of the range (default 2000)\n"
    "  --months YYYY-MM:N  range of the rise/set and twilight tables: N whole months\n"
    "                      (1..120) from month MM of astronomical year YYYY\n"
    "                      (default 2011-01:12)\n"
    "  --timescale T       td: Dynamical Time (default), ut: Universal Time\n"
    "  --shift MODE        with ut: none (default), mlt (mean local time), stz\n"
    "                      (standard time zone), stzdst (zone and daylight saving)\n") +
    ObserverHelp(22, "0, or the height of the --place-id place") +
    "                      (Berlin without --observer and --place-id); a place given\n"
    "                      so is named by its position and takes --zone and\n"
    "                      --dst-rules, or else the time zone and daylight-saving\n"
    "                      rules of the nearest stored place (said on standard error)\n"
    "  --place-id N        the observer from place N of the places store (see\n"
    "                      'places search'); the options here refine it\n"
    "  --places FILE       the places store (default: the desktop program's)\n"
    "  --place NAME        place name of the observer\n"
    "  --zone HOURS        standard time zone, hours east of UT (-14..14)\n"
    "  --dst-rules LINE    one daylight-saving rule line of 32 characters, as\n"
    "                      \"202-003###203-010###199600000600\"; repeat for several\n"
    "                      lines; replaces the observer's rules\n"
    "  --frame F           equatorial (default) or ecliptical positions\n"
    "  --equinox E         date (default) or j2000 (apsides table only)\n"
    "  --time-format F     both (default; date and Julian day), date or jd\n"
    "  --angles F          sexagesimal (default) or decimal degrees\n"
    "  --ra F              hours (default) or degrees, with sexagesimal angles\n"
    "  --time-spans F      dhms (default) or days\n"
    "  --moon-distance F   km (default), au or radii (Earth radii)\n"
    "  --eclipse-types LIST, --saros LIST, --min-magnitude M\n"
    "                      eclipse filter of types 5..8 (any of them switches it on):\n"
    "                      the types shown (comma-separated: partial, total, annular,\n"
    "                      hybrid for 5; penumbral, partial, total for 6 and 8;\n"
    "                      partial, total, annular for 7; default all), Saros series\n"
    "                      (\"130,131\") and the lowest magnitude (umbral for 6, 8)\n"
    "  --refraction on|off refraction in local-circumstance and rise/set tables\n"
    "                      (default on)\n"
    "  --azimuth A         south (default, astronomy) or north (navigation)\n"
    "  --rcs-mode M        rise/set altitude: horizon (default), dip (sea horizon) or\n"
    "                      critical\n"
    "  --critical-altitude DEG\n"
    "                      critical apparent altitude of the body for --rcs-mode\n"
    "                      critical, -20..20 (default 0; Sun and Moon -0.25)\n" +
    ConventionHelp(22) +
    WeatherHelp(22) +
    "  --catalogue FILE    catalogue database (default: the user's\n"
    "                      ~/.local/share/Quorvane/qvt.db, else the installed one;\n"
    "                      'quorvane-cli catalogue build' makes it)\n"
    "  --output FILE       write to FILE (through a temporary file) instead of\n"
    "                      standard output\n"
    "  --yes               answer Yes to the question asked before a table of more\n"
    "                      than about 5000 rows (without it the answer is No)\n"
    "  --no-progress       no busy bar on standard error\n"
    "  --format F          text, csv, html, xlsx, ics or json (required, except with\n"
    "                      --regression)\n"
    "  --regression ID     instead of the table: the least-squares fit of column ID\n"
    "                      over its instants, as the chart's regression curve makes\n"
    "                      it (coefficients and formula)\n"
    "  --degree N          0 (mean), 1 (line) or 2 (parabola; default 0)\n"
    "  --epoch YEAR        epoch of T, a decimal year -3000..3000 (default 2000)\n"
    "  --unit U            unit of T: days, years or centuries (default)\n"
    "  --document FILE     make the table of a table document (.qtx) saved by the\n"
    "                      desktop program: its settings, Delta T table and time\n"
    "                      range; the table options above cannot be given with it\n"
    "  --save-document FILE\n"
    "                      write the settings the table was made with as a table\n"
    "                      document the desktop program opens\n"
    "\n"
    "Instants in the catalogue are TD; with --timescale ut they are converted with\n"
    "the program's Delta T and shown in the chosen local time. Messages go to\n"
    "standard error; exit code 1 on an input or calculation error, 2 on a usage error\n"
    "such as an --observer value that does not read or lies outside its ranges.\n";
}

// Names are matched first (any letter case, with "rcs" as an alias of riseset), then a number.
// Example: "Phases" gives 4, and "phase" is neither a name nor an integer, so it is reported as
// unknown.
TTableType ParseTableType(const std::string& text) {
  // The names are indexed by type value, so their order must follow TTableType.
  static const char* const kNames[kTableTypeCount] = {
      "seasons",     "apsides",   "elongations", "oppositions",    "phases",  "solar-canon",
      "lunar-canon", "solar-local", "lunar-local", "transits", "local-transits", "riseset", "twilight"};
  const std::string name = LowerCase(text);
  if (name == "rcs") return ttRCS;
  for (int type = 0; type < kTableTypeCount; ++type)
    if (name == kNames[type]) return static_cast<TTableType>(type);
  long number = -1;
  try {
    number = ArgParser::ParseInteger(text, "--type");
  } catch (const CliError&) {
    throw CliError("--type: unknown table type '" + text + "' (see --help)");
  }
  // The second test catches values that change when narrowed to int, so a huge number cannot wrap
  // into a valid type.
  if (!IsValidTableType(static_cast<int>(number)) || number != static_cast<int>(number))
    throw CliError("--type: table types are 0..12 ('" + text + "')");
  return static_cast<TTableType>(number);
}

// A year of the range as a Julian day inside the range the engine accepts.
double RangeBound(const ArgParser& p, const std::string& name, double fallbackYear) {
  const auto value = p.Value(name);
  const double year = value ? ArgParser::ParseNumber(*value, "--" + name) : fallbackYear;
  if (!(year >= -2999 && year <= 3000))
    throw CliError("--" + name + ": the year must lie in -2999..3000 ('" + value.value_or("") + "')");
  return static_cast<double>(EpochToJD(year));
}

// "YYYY-MM:N" (astronomical year, month, number of months) as the month range of the
// rise/set table, checked as the "Time range" input of the program checks it.
TRCSRange ParseMonths(const std::string& text) {
  // Both splits search from the right, so a negative year survives. Example: "-500-03:12" splits
  // at the last '-' into year "-500", month "03" and count "12". "-03:12" is refused because its
  // year would be empty.
  const size_t colon = text.rfind(':');
  const size_t dash = colon == std::string::npos ? std::string::npos : text.rfind('-', colon);
  if (colon == std::string::npos || dash == std::string::npos || dash == 0)
    throw CliError("--months: YYYY-MM:N ('" + text + "')");
  try {
    // ReadMonthRange takes the year, then the number of months, then the month.
    return ReadMonthRange(text.substr(0, dash), text.substr(colon + 1),
                          text.substr(dash + 1, colon - dash - 1));
  } catch (const EConvertError& e) {
    throw CliError("--months: " + std::string(e.what()) + " ('" + text + "')");
  }
}

// The rule lines, each checked as the daylight-saving rules read them.
std::string ParseDSTRules(const std::vector<std::string>& lines) {
  // Every line is validated before any is kept. Lines are joined with CR LF, and an empty list
  // gives an empty string.
  std::string rules;
  for (const std::string& line : lines) {
    TDaylightSavingTime rule;
    if (!ParseDSTLine(line, rule) || !IsValidDSTRule(rule.StartRule) || !IsValidDSTRule(rule.StopRule))
      throw CliError("--dst-rules: not a daylight-saving rule line ('" + line + "')");
    // The line format allows shifts of -99..999 minutes and any order of the years;
    // real rules shift by up to three hours and run forward in time.
    if (rule.value <= 0 || rule.value > 180)
      throw CliError("--dst-rules: the shift must be 1..180 minutes ('" + line + "')");
    // A year of 0 leaves that end open, so the order is checked only when both years are set.
    if (rule.YearStart != 0 && rule.YearStop != 0 && rule.YearStart > rule.YearStop)
      throw CliError("--dst-rules: the first year of validity is after the last ('" + line + "')");
    rules += (rules.empty() ? "" : "\r\n") + line;
  }
  return rules;
}

// A place given by --observer alone is named by its position and takes its time zone
// and daylight-saving rules from --zone and --dst-rules, else from the nearest place of
// the places store (said on `err`), never from the default place.
void ZoneOfGivenPlace(const ArgParser& p, const TObserverPlace& place, TObserverData& observer, std::ostream& err) {
  // The coordinate name is set only without --place. When --place is given, ApplyObserver sets
  // that name afterwards.
  if (!p.Has("place")) observer.SetPlace(CoordinatesPlaceName(place.LatitudeDeg, place.LongitudeEastDeg));
  // With both --zone and --dst-rules given, nothing is taken from the store and it is not opened.
  if (p.Has("zone") && p.Has("dst-rules")) return;
  std::optional<TPlacesStore> store;
  std::optional<TPlacesStore::TNearestPlace> nearest;
  // Failing to open the store or to search it is reported on err and handled as "no nearest
  // place"; it does not stop the table.
  try {
    store.emplace(OpenPlacesStore(p));
    nearest = store->NearestPlace(place.LatitudeDeg, place.LongitudeEastDeg);
  } catch (const std::exception& e) {
    err << "quorvane-cli: " << e.what() << "\n";
  }
  const std::string what = p.Has("zone") ? "daylight-saving rules" : p.Has("dst-rules") ? "time zone" : "time zone and daylight-saving rules";
  if (!nearest) {
    err << "quorvane-cli: no stored place to take the " << what
        << " from: UT+0 without daylight saving (give --zone and --dst-rules)\n";
    // Only the values not given on the command line fall back to UT+0 and no rules.
    if (!p.Has("zone")) observer.SetStdTimeZone(0);
    if (!p.Has("dst-rules")) observer.SetDSTs("");
    return;
  }
  TObserverData stored;
  // A separate observer is filled from the nearest place to read its zone (in seconds, divided by
  // 3600 for the hours text) and its rule text.
  ObserverFromPlace(nearest->Place, store->RulesTextOfPlace(nearest->Place.ID), stored);
  char distance[32];
  // The distance is rounded to whole kilometres.
  std::snprintf(distance, sizeof distance, "%.0f", nearest->DistanceKm);
  err << "quorvane-cli: " << what << " of the nearest stored place, " << PlaceName(nearest->Place) << " ("
      << distance << " km away): " << TimeZoneText(TimeZoneMinutes(stored.GetStdTimeZone() / 3600.0))
      << (stored.GetDSTs().empty() ? ", no daylight saving" : ", with its daylight saving") << "\n";
  if (!p.Has("zone")) observer.SetStdTimeZone(stored.GetStdTimeZone());
  if (!p.Has("dst-rules")) observer.SetDSTs(stored.GetDSTs());
}

// Without any observer-related option the engine's location is left untouched. Otherwise the
// changes build on the engine's current location in a fixed order: stored place, --observer,
// --place, --zone, --dst-rules and weather. The result is then set back on the engine.
void ApplyObserver(const ArgParser& p, TTableEngine& engine, std::ostream& err) {
  if (!p.Has("observer") && !p.Has("place") && !p.Has("zone") && !p.Has("dst-rules") && !HasWeatherOptions(p) &&
      !p.Has("place-id"))
    return;
  TObserverData observer;
  observer.Assign(engine.GetSettings().Location);
  const bool stored = ApplyPlaceIdOption(p, observer);  // the options below refine the stored place
  if (auto place = ObserverPlaceOption(p)) {
    // Without a HEIGHT a stored place keeps its height; a place given alone is at sea level.
    if (!place->HeightM && !stored) place->HeightM = 0.0;
    SetObserverPlace(*place, observer);
    // The zone and rules are looked up only for a place given directly, not for one refining a
    // stored place, which keeps its own.
    if (!stored) ZoneOfGivenPlace(p, *place, observer, err);
  }
  if (auto place = p.Value("place")) observer.SetPlace(*place);
  if (auto zone = p.Value("zone")) {
    const double hours = ArgParser::ParseNumber(*zone, "--zone");
    if (!IsObserverTimeZone(hours)) throw CliError("--zone: hours outside -14..14");
    // Hours become whole seconds. For example, 5.5 gives 19800 and 5.75 gives 20700.
    observer.SetStdTimeZone(static_cast<int32_t>(std::lround(hours * 3600)));
  }
  // The given lines replace all of the observer's rules, and any bad line fails before anything is
  // set.
  if (p.Has("dst-rules")) observer.SetDSTs(ParseDSTRules(p.Values("dst-rules")));
  ApplyWeatherOptions(p, observer);
  engine.SetLocation(observer);
}

// The eclipse filter: any of its options switches it on.
void ApplyEclipseFilter(const ArgParser& p, TTableEngine& engine, TTableType type) {
  if (!p.Has("eclipse-types") && !p.Has("saros") && !p.Has("min-magnitude")) return;
  // A negative mode means the table type has no eclipse filter.
  const int mode = EclipseFilterMode(type);
  if (mode < 0) throw CliError("--eclipse-types, --saros and --min-magnitude apply to table types 5..8");
  TEclipseFilterInfo filter;
  filter.IsFiltered = true;
  if (auto saros = p.Value("saros"); saros && !NormalizeSarosList(*saros, filter.Saros))
    throw CliError(std::string("--saros: ") + kInvalidSarosInput + *saros);
  if (auto magnitude = p.Value("min-magnitude"); magnitude && !ReadFilterMagnitude(*magnitude, filter.Magnitude))
    throw CliError(std::string("--min-magnitude: ") + kInvalidMagnitudeInput + *magnitude);
  if (auto types = p.Value("eclipse-types")) {
    std::string names;
    // The type names allowed for this mode are joined once, for both error messages below.
    for (const std::string& name : EclipseFilterTypeNames(mode)) names += (names.empty() ? "" : ", ") + name;
    if (!SelectEclipseFilterTypes(filter, mode, *types)) throw CliError("--eclipse-types: " + names + " ('" + *types + "')");
    // A filter that lets no type through can only give an empty table.
    if (std::none_of(filter.EclipseTypes.begin(), filter.EclipseTypes.end(), [](bool on) { return on; }))
      throw CliError("--eclipse-types: at least one of " + names + " ('" + *types + "')");
  }
  // The filter is installed only after every part of it has been read and checked.
  engine.SetEclipseFilter(filter);
}

void ApplySettings(const ArgParser& p, TTableEngine& engine, std::ostream& err) {
  // The type is parsed again here. RunTable has already checked that it has a generator.
  const TTableType type = ParseTableType(*p.Value("type"));
  engine.SetTableType(type);
  // Without --body, the engine's current body is kept and then checked against the type like a
  // given one.
  const std::uint8_t body =
      p.Value("body") ? ParseBodyOption(*p.Value("body"), {bcMercury, bcVenus, bcMars, bcJupiter, bcSaturn,
                                                           bcUranus, bcNeptune, bcPluto, bcMoon, bcSun, bcEarth})
                      : engine.GetBody();
  // A body the type allows stays (Venus for the transit tables).
  engine.SetBody(TableTypeAllowedBodies(type).Contains(body) ? body
                                                             : TableTypeBodyOnSelection(type, body));
  const double start = RangeBound(p, "from", 1900);
  const double stop = RangeBound(p, "to", 2000);
  // Equal bounds are accepted; only a reversed range is refused.
  if (start > stop) throw CliError("--from must not be after --to");
  engine.SetJDStart(start);
  engine.SetJDStop(stop);
  // The month range is changed only when --months is given, and it is used by the month-range
  // tables.
  if (auto months = p.Value("months")) engine.SetRCSRange(ParseMonths(*months));
  ApplyObserver(p, engine, err);
  engine.SetTimeScale(Choice<int32_t>(p, "timescale", kTimeScaleTD,
                                      {{"td", kTimeScaleTD}, {"ut", kTimeScaleUT}}));
  engine.SetTimeShiftMode(Choice<TTimeShiftMode>(
      p, "shift", tsmNone, {{"none", tsmNone}, {"mlt", tsmMLT}, {"stz", tsmSTZ}, {"stzdst", tsmSTZDST}}));
  engine.SetReferenceFrame(Choice<TReferenceFrame>(
      p, "frame", rfEquatorial, {{"equatorial", rfEquatorial}, {"ecliptical", rfEcliptical}}));
  engine.SetEquinox(Choice<TEquinox>(p, "equinox", eqOfDate, {{"date", eqOfDate}, {"j2000", eqJ2000}}));
  engine.SetTimeFmt(
      Choice<TTimeFmt>(p, "time-format", tfBoth, {{"date", tfDate}, {"jd", tfJD}, {"both", tfBoth}}));
  engine.SetAngleFmt(Choice<TAngleFmt>(p, "angles", afSexagesimal,
                                       {{"sexagesimal", afSexagesimal}, {"decimal", afDecimal}}));
  engine.SetRAFmt(Choice<TRAFmt>(p, "ra", rafHours, {{"hours", rafHours}, {"degrees", rafSexagesimal}}));
  engine.SetTimeSpanFmt(
      Choice<TTimeSpanFmt>(p, "time-spans", tsfDHMS, {{"dhms", tsfDHMS}, {"days", tsfDays}}));
  engine.SetMoonDistFmt(Choice<TSatelliteDistFmt>(
      p, "moon-distance", mdfKM, {{"km", mdfKM}, {"au", mdfAU}, {"radii", mdfRadii}}));
  engine.SetRefraction(Choice<bool>(p, "refraction", true, {{"on", true}, {"off", false}}));
  engine.SetAzimuthMode(
      Choice<TAzimuthMode>(p, "azimuth", amSouth, {{"south", amSouth}, {"north", amNorth}}));
  // The rise/set altitude mode is read with the same helper as --mode of the riseset command.
  engine.SetRCSMode(RiseSetAltitudeMode(p, "rcs-mode"));
  if (auto text = p.Value("critical-altitude")) {
    // The critical apparent altitude of the table's body, as the "Rise and set" dialog sets it.
    const double degrees = ArgParser::ParseNumber(*text, "--critical-altitude");
    if (!(degrees >= -20 && degrees <= 20)) throw CliError("--critical-altitude: -20..20 degrees");
    // The array of critical altitudes is indexed by body code. A body code of 11 or more leaves it
    // unchanged.
    std::array<double, 11> altitudes = engine.GetSettings().RCSCA;
    if (engine.GetBody() < altitudes.size()) altitudes[engine.GetBody()] = degrees;
    engine.SetRCSCA(altitudes);
  }
  // The eclipse filter comes last, because it needs the type parsed above.
  ApplyEclipseFilter(p, engine, type);
}

// The options that set the table; a document brings all of them.
constexpr const char* kSettingOptions[] = {
    "type", "body", "from", "to", "timescale", "shift", "observer", "place", "zone", "dst-rules", "frame",
    "equinox", "time-format", "angles", "ra", "time-spans", "moon-distance", "months", "eclipse-types",
    "saros", "min-magnitude", "refraction", "azimuth", "rcs-mode", "convention", "critical-altitude",
    "temperature", "pressure", "humidity"};

// Document messages are written for a message box (lines separated by CR LF).
std::string OneLine(std::string message) {
  // Each CR LF becomes a space after a colon and ": " otherwise. Example: "Cannot read:\r\nbad
  // header" gives "Cannot read: bad header", and "A\r\nB" gives "A: B".
  for (std::size_t at; (at = message.find("\r\n")) != std::string::npos;)
    message.replace(at, 2, at > 0 && message[at - 1] == ':' ? " " : ": ");
  return message;
}

// The settings, Delta T table and chart records of a document, as the desktop program
// opens it.
void ApplyDocument(const std::string& file, TTableEngine& engine) {
  try {
    // The engine's current settings are passed in as the starting document for the file to fill.
    const TTableDocument document = ReadTableDocumentFile(file, DocumentFromEngine(engine, ProgramDeltaTModel()));
    // The program-wide Delta T model is replaced before the engine takes the settings. Later
    // calculations and a saved document in this run then use the document's Delta T table.
    ProgramDeltaTModel() = DocumentDeltaTModel(ProgramDeltaTModel(), ProgramDataFolder() / "DeltaT", document);
    ApplyDocumentToEngine(engine, document);
  } catch (const EDocumentError& e) {
    throw CliError("--document: " + OneLine(e.what()));
  }
}

// The busy bar only on a terminal.
bool ProgressWanted(const ArgParser& p, const std::ostream& err) {
  // The bar is shown only when err is the real standard error and that stream is a terminal. A
  // redirected stream or a test stream gets none.
  return !p.Has("no-progress") && &err == &std::cerr && isatty(STDERR_FILENO);
}

// The regression of one column, as the chart fits it: the coefficients in full and
// the formula text of the chart's box.
void WriteRegression(const ArgParser& p, TTableEngine& engine, std::ostream& out) {
  const long id = ArgParser::ParseInteger(*p.Value("regression"), "--regression");
  const long degree = p.Value("degree") ? ArgParser::ParseInteger(*p.Value("degree"), "--degree") : 0;
  // Dereferencing is sound because the default degree 0 is in range, so this throws only for a
  // given value.
  if (degree < 0 || degree > 2) throw CliError("--degree: 0, 1 or 2 ('" + *p.Value("degree") + "')");
  // The ID is range-checked before the int cast. When no diagram can be made, the message lists
  // the chartable columns, or says the table is empty.
  if (id < 0 || id > 255 || !CreateDiagram(engine, static_cast<int>(id))) {
    std::string columns;
    const TColumnSet& plotable = engine.GetPlotableCols();
    for (std::size_t c = 0; c < plotable.size(); ++c)
      if (plotable.test(c)) columns += (columns.empty() ? "" : ", ") + std::to_string(c);
    throw CliError("--regression: column " + *p.Value("regression") + " cannot be charted in this table" +
                   (engine.GetHasData() ? " (columns: " + columns + ")" : " (the table has no rows)"));
  }
  // The engine's regression settings are copied, changed and set back, so the chart code fits with
  // them.
  TRegressionInfo info = engine.GetRegressionInfo();
  info.ShowRegressionLine = true;
  info.Order = static_cast<int>(degree);
  if (auto epoch = p.Value("epoch")) {
    const double year = ArgParser::ParseNumber(*epoch, "--epoch");
    if (!(year >= -3000 && year <= 3000)) throw CliError("--epoch: the year must lie in -3000..3000");
    // The epoch year is stored as a Julian day, like the range bounds.
    info.Epoch = static_cast<double>(EpochToJD(year));
  }
  // The unit of T is a length in days; centuries (36525 days) is the default.
  info.UnitOfTime = Choice<double>(p, "unit", 36525, {{"days", 1}, {"years", 365.25}, {"centuries", 36525}});
  engine.SetRegressionInfo(info);
  // Drawing the chart performs the fit, so the coefficients are read back from the engine only
  // after this call.
  const TChartPlot chart = DrawChart(engine);
  const TRegressionInfo& fit = engine.GetRegressionInfo();
  const TPlotInfo& plot = engine.GetPlotInfo();
  char line[128];
  out << "column " << plot.IDY << ": " << chart.Caption;
  if (!chart.DataUnit.empty()) out << " " << chart.DataUnit;
  out << "\nover column " << plot.IDX << ", " << chart.Points.X.size() << " rows\n";
  std::snprintf(line, sizeof line, "degree %d, epoch JD %.1f, unit %g days\n", fit.Order, fit.Epoch, fit.UnitOfTime);
  out << line;
  // %.17g prints enough digits to give back the exact double values.
  for (const auto& [name, value] : {std::pair{"A0", fit.A0}, std::pair{"A1", fit.A1}, std::pair{"A2", fit.A2}}) {
    std::snprintf(line, sizeof line, "%s = %.17g\n", name, value);
    out << line;
  }
  out << LfLineBreaks(chart.Formula) << "\n";
}

}  // namespace

int RunTable(const Args& args, std::ostream& out, std::ostream& err) {
  const ArgParser p(args,
                    {"type", "body", "from", "to", "timescale", "shift", "observer", "place", "zone", "place-id",
                     "places",
                     "dst-rules", "frame", "equinox", "time-format", "angles", "ra", "time-spans",
                     "moon-distance", "months", "catalogue", "output", "format", "eclipse-types",
                     "saros", "min-magnitude", "refraction", "azimuth", "rcs-mode",
                     "convention", "critical-altitude", "temperature", "pressure", "humidity", "regression",
                     "degree", "epoch", "unit", "document", "save-document"},
                    {"help", "yes", "no-progress"});
  if (p.Has("help")) {
    out << TableHelp();
    return 0;
  }
  p.RejectPositional();
  const auto document = p.Value("document");
  if (document) {
    // A document brings every setting, so each setting option is refused alongside it. Output,
    // format and catalogue options stay allowed.
    for (const char* option : kSettingOptions)
      if (p.Has(option)) throw CliError(std::string("--") + option + " cannot be given with --document");
  } else if (!p.Has("type")) {
    throw CliError("--type is required (see --help)");
  }
  const bool regression = p.Has("regression");
  if (!regression && (p.Has("degree") || p.Has("epoch") || p.Has("unit")))
    throw CliError("--degree, --epoch and --unit go with --regression");
  // With --regression the format is unused. The "text" fallback only keeps the parse call valid.
  if (!regression && !p.Has("format")) throw CliError("--format is required: text, csv, html, xlsx, ics or json");
  const TTableOutputFormat format =
      ParseTableOutputFormat(LowerCase(p.Value("format").value_or(std::string("text"))));

  const std::filesystem::path catalogue = CatalogueForReading(p.Value("catalogue"));
  // The session owns the engine. It gets --yes as the answer to the size question and the progress
  // choice.
  TTableSession session(err, p.Has("yes"), ProgressWanted(p, err), catalogue);
  TTableEngine& engine = session.Engine();
  // The document must be applied before the type check, because the type comes from it.
  if (document) ApplyDocument(*document, engine);
  const TTableType type = document ? engine.GetTableType() : ParseTableType(*p.Value("type"));
  // An unavailable type is refused before any command-line settings are applied.
  if (!engine.HasGenerator(type))
    throw CliError("the table type \"" + TableTypeCaption(type) + "\" (" + std::to_string(type) +
                   ") is not available yet");
  if (!document) ApplySettings(p, engine, err);

  const TTableSettings& settings = engine.GetSettings();
  // Tables that use a month range are sized by its number of days; the others by their Julian-day
  // span.
  const double span = UsesMonthRange(settings.TableType) ? static_cast<double>(settings.RCSRange.NumDays)
                                                  : settings.JDStop - settings.JDStart;
  // A No answer to the size question (the default without --yes) stops the command without a
  // table.
  if (!engine.ConfirmTableSize(settings.TableType, settings.Body, span)) throw CliError("table not calculated");
  engine.CalculateTable();

  // The document is written after the calculation, from the engine's settings as finally used.
  if (auto file = p.Value("save-document")) {
    try {
      WriteTableDocumentFile(*file, DocumentFromEngine(engine, ProgramDeltaTModel()));
    } catch (const EDocumentError& e) {
      throw CliError("--save-document: " + OneLine(e.what()));
    }
    err << "wrote " << *file << "\n";
  }

  if (regression) {
    if (auto file = p.Value("output")) {
      WriteOutputFile(*file, [&](std::ostream& stream) { WriteRegression(p, engine, stream); });
      err << "wrote " << *file << "\n";
    } else {
      WriteRegression(p, engine, out);
    }
    return 0;
  }
  if (auto file = p.Value("output")) {
    WriteTableToFile(engine, format, *file);
    // The row count leaves out the grid's two header rows.
    err << "wrote " << *file << " (" << engine.Grid().GetRowCount() - 2 << " rows)\n";
  } else {
    WriteTable(engine, format, out);
  }
  return 0;
}

}  // namespace qv::cli
