// quorvane-cli riseset: rise, culmination and set of a body, one line per day, as the
// engine's rise/culmination/set calculator finds them.
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "cli/ArgParser.h"
#include "cli/BodyOption.h"
#include "cli/ChoiceOption.h"
#include "cli/Commands.h"
#include "cli/ConventionOption.h"
#include "cli/ObserverOption.h"
#include "cli/OutputText.h"
#include "cli/PlacesOption.h"
#include "cli/WeatherOptions.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/RCSCalculator.h"
#include "observer/ObserverData.h"
#include "time/Calendars.h"
#include "time/DateErrors.h"
#include "time/DateTextParsers.h"
#include "time/DeltaT.h"
#include "time/Numeric.h"

namespace qv::cli {
namespace {

// The help text is assembled with the shared observer, convention and weather blocks spliced in.
std::string RiseSetHelp() {
  return std::string(
    "Usage: quorvane-cli riseset --body NAME --observer LAT,LON[,HEIGHT] --from DATE\n"
    "                            --days N [--mode horizon|dip|critical]\n"
    "                            [--critical DEG] [--convention program|almanac]\n"
    "                            [--format text|csv]\n"
    "\n"
    "Rise, upper culmination and set of a body for an observer, for N days from DATE\n"
    "(each day from 0:00 UT). Rise and set are the instants at which the true\n"
    "topocentric altitude crosses the threshold of the mode; a count of 2 means the\n"
    "event happens twice in that day, and its delta (days) is the interval.\n"
    "\n"
    "Options:\n"
    "  --body NAME      Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus,\n"
    "                   Neptune, Pluto (or the body code)\n") +
    ObserverHelp(19, "0, or the height of the --place-id place") +
    "  --lat DEG, --lon DEG\n"
    "                   the same latitude and longitude as two options; each\n"
    "                   replaces only its own value of a --place-id place\n"
    "  --height M       the height, with --observer LAT,LON or --lat and --lon\n"
    "  --place-id N     position and height of place N of the places store (see\n"
    "                   'places search'); the options above refine it\n"
    "  --places FILE    the places store (default: the desktop program's)\n"
    "  --from DATE      first day, YYYY-MM-DD (astronomical year, Julian calendar\n"
    "                   before 1582-10-15) or a Julian day\n"
    "  --days N         number of days (1..36600)\n"
    "  --mode MODE      horizon: geometric horizon with refraction (default);\n"
    "                   dip: sea horizon lowered by the dip for the height;\n"
    "                   critical: a critical apparent altitude (--critical)\n"
    "  --critical DEG   critical apparent altitude in degrees, -20..20 (mode critical)\n" +
    ConventionHelp(19) +
    WeatherHelp(19) +
    "  --format FORMAT  text (default) or csv\n"
    "\n"
    "Times are UT. Messages go to standard error; exit code 1 on an input error, 2 on\n"
    "a usage error such as an observer place (--observer, --lat, --lon, --height)\n"
    "that does not read or lies outside its ranges.\n";
}

constexpr long kMaxDays = 36600;

// Missing values and out-of-range values are both CliError, and the range is inclusive. Example:
// "--critical 25" gives "--critical: 25 outside -20..20". A NaN fails the negated test too.
double RequiredNumber(const ArgParser& p, const std::string& name, double lo, double hi) {
  const auto v = p.Value(name);
  if (!v) throw CliError("--" + name + " is required");
  const double x = ArgParser::ParseNumber(*v, "--" + name);
  if (!(x >= lo && x <= hi)) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "--%s: %s outside %g..%g", name.c_str(), v->c_str(), lo, hi);
    throw CliError(buffer);
  }
  return x;
}

// The observer's place, always with a height: --observer LAT,LON[,HEIGHT], or the same
// as --lat and --lon, and --height; over the place of --place-id when `stored` (each of
// --lat, --lon and --height then replaces only its own value).
TObserverPlace RiseSetPlace(const ArgParser& p, const TObserverData& observer, bool stored) {
  const std::optional<TObserverPlace> given = ObserverPlaceOption(p);
  // Conflicting sources of the place are usage errors (CliUsageError), while missing values are
  // input errors (CliError).
  if (given && (p.Has("lat") || p.Has("lon")))
    throw CliUsageError("--observer and --lat/--lon both give the place; use one of them");
  std::optional<double> height;
  if (const auto text = p.Value("height")) height = ReadHeight(*text, "--height");
  // A --height conflicts only when --observer also carried a HEIGHT.
  if (given && given->HeightM && height)
    throw CliUsageError("--height and the HEIGHT of --observer both give the height; use one of them");
  TObserverPlace place;
  if (given) {
    place = *given;
  } else {
    // Without a stored place, both --lat and --lon are needed. With one, either alone replaces
    // only its own coordinate.
    if (!stored && !p.Has("lat") && !p.Has("lon"))
      throw CliError("the observer is required: --observer LAT,LON[,HEIGHT] (or --lat and --lon) or --place-id");
    if (!stored && !(p.Has("lat") && p.Has("lon")))
      throw CliError(std::string(p.Has("lat") ? "--lon" : "--lat") + " is required with " +
                     (p.Has("lat") ? "--lat" : "--lon") + " (or give --observer LAT,LON)");
    place.LatitudeDeg =
        p.Has("lat") ? ReadLatitude(*p.Value("lat"), "--lat") : RadToDeg(observer.GetGeoLatitude());
    place.LongitudeEastDeg =
        p.Has("lon") ? ReadLongitude(*p.Value("lon"), "--lon") : -RadToDeg(observer.GetGeoLongitude());
  }
  // Height precedence is --height, then the HEIGHT of --observer, then the stored place's
  // elevation, and otherwise 0.
  if (height) place.HeightM = height;
  if (!place.HeightM) place.HeightM = stored ? static_cast<double>(observer.GetGeoElevation()) : 0.0;
  return place;
}

// 0:00 UT of a date "[-]Y-M-D", or a Julian day given as a number.
Extended ParseStart(const std::string& text) {
  // The search for '-' starts at index 1, so a leading minus is not read as a date separator.
  // "2451545.5" and "-5" are Julian days, while "-500-03-01" is a date.
  if (text.find('-', 1) == std::string::npos) {
    return ArgParser::ParseNumber(text, "--from");
  }
  TCalendarDate date;
  try {
    ParseDateText(text, date);
  } catch (const EConvertError& e) {
    throw CliError(std::string("--from: ") + e.what());
  }
  // Clearing the time fields and the shift makes the result 0:00 UT of that date.
  date.Hour = date.Minute = date.Second = 0;
  date.TimeShift = 0;
  return CalendarDateToJD(date);
}

// "YYYY-MM-DD" (astronomical year) and "hh:mm:ss" of a Julian day UT.
std::string DayText(Extended jd) { return DateText(JDToCalendarDate(jd, 0)); }
// Both texts use a zero time shift, so they show UT.
std::string TimeText(Extended jd) { return ClockText(JDToCalendarDate(jd, 0)); }

// One event of a day. count is what the calculator reports; jd is printed only when count is
// non-zero, and delta only when count is 2.
struct TEventColumn {
  const char* name;
  int count;
  Extended jd;
  Extended delta;
};

std::string TextField(const TEventColumn& e) {
  std::string out = std::string(e.name) + " ";
  // A zero count prints a placeholder time, so the line keeps its fields.
  if (e.count == 0) return out + "--:--:-- (0)";
  out += TimeText(e.jd) + " (" + std::to_string(e.count);
  // The interval between the two occurrences is shown only when the event happens twice, to five
  // decimals of a day.
  if (e.count == 2) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, ", +%.5f d", static_cast<double>(e.delta));
    out += buffer;
  }
  return out + ")";
}

// Always four fields: count, Julian day, date-time and delta. Example: count 0 gives "0,,,", and
// count 1 leaves the delta empty. This keeps every row aligned with the 14-column header.
std::string CsvFields(const TEventColumn& e) {
  std::string out = std::to_string(e.count) + ",";
  if (e.count == 0) return out + ",,";
  out += FixedText(static_cast<double>(e.jd), 6) + "," + DateTimeText(e.jd) + ",";
  if (e.count == 2) out += FixedText(static_cast<double>(e.delta), 6);
  return out;
}

}  // namespace

int RunRiseSet(const Args& args, std::ostream& out, std::ostream& /*err*/) {
  const ArgParser p(args, {"body", "observer", "lat", "lon", "height", "from", "days", "mode", "critical", "convention", "format",
                           "temperature", "pressure", "humidity", "place-id", "places"},
                    {"help"});
  if (p.Has("help")) {
    out << RiseSetHelp();
    return 0;
  }
  p.RejectPositional();
  if (!p.Has("body")) throw CliError("--body is required");
  TObserverData observer;
  // The stored place is loaded first, so RiseSetPlace can fall back on its coordinates and
  // elevation.
  const bool stored = ApplyPlaceIdOption(p, observer);
  const TObserverPlace place = RiseSetPlace(p, observer, stored);
  if (!p.Has("from")) throw CliError("--from is required");
  const Extended start = ParseStart(*p.Value("from"));
  // The value is parsed only when present, and the presence check follows. Either way a missing
  // --days stops the command before any output.
  const long days = p.Has("days") ? ArgParser::ParseInteger(*p.Value("days"), "--days") : 0;
  if (!p.Has("days")) throw CliError("--days is required");
  if (days < 1 || days > kMaxDays) throw CliError("--days: 1..36600");
  // The last day whose events the program can date is 2999-12-31; a longer run is
  // refused before any line is printed.
  constexpr Extended kLastDay = 2816786.5L;
  // Example: a start of 2816780.5 with 10 days ends on 2816789.5, past the limit. The message then
  // offers 2816786.5 − 2816780.5 + 1 = 7 days.
  if (start + static_cast<Extended>(days - 1) > kLastDay)
    throw CliError("--days: the days must end by 2999-12-31 (at most " +
                   std::to_string(static_cast<long>(kLastDay - start) + 1) + " days from --from)");
  const TAltitudeMode altitudeMode = RiseSetAltitudeMode(p, "mode");
  // --critical is refused unless the mode is critical. In the other modes the critical altitude
  // passed on is 0.
  if (p.Has("critical") && altitudeMode != amCriticalAlt)
    throw CliError("--critical needs --mode critical");
  const double critical = p.Has("critical") ? RequiredNumber(p, "critical", -20, 20) : 0.0;
  const bool csv = Choice<bool>(p, "format", false, {{"text", false}, {"csv", true}});

  TEphemerisContext ctx(ProgramDeltaTModel());
  TRCSCalculator calculator(ctx);
  // Unlike the position command, this list includes the Earth–Moon barycentre.
  calculator.SetBody(ParseBodyOption(*p.Value("body"), {bcMercury, bcVenus, bcEMB, bcMars, bcJupiter, bcSaturn,
                                                        bcUranus, bcNeptune, bcPluto, bcMoon, bcSun}));
  // The resolved place overwrites any stored position. Weather options are applied after it, so
  // they refine the same observer.
  SetObserverPlace(place, observer);
  ApplyWeatherOptions(p, observer, true);
  calculator.SetObserverData(observer);
  calculator.SetAltitudeMode(altitudeMode);
  // The critical altitude is handed over in radians.
  calculator.SetCriticalAlt(DegToRad(static_cast<Extended>(critical)));

  if (csv) {
    out << "date,jd_start,rise_count,rise_jd,rise_ut,rise_delta_d,culmination_count,"
           "culmination_jd,culmination_ut,culmination_delta_d,set_count,set_jd,set_ut,"
           "set_delta_d\n";
  }
  // Each day starts at start + k. A fractional Julian day given to --from therefore gives days
  // that do not begin at 0:00 UT.
  for (long k = 0; k < days; ++k) {
    const Extended jdStart = start + k;
    try {
      // An engine error on a later day stops the run, but lines already written stay on the
      // output.
      calculator.SetJDStart(jdStart);
    } catch (const ERCSError& e) {
      throw CliError(e.what());
    }
    calculator.Calculate();
    // The events are read right after Calculate, in the header's order: rise, culmination, set.
    const TEventColumn events[3] = {
        {"rise", calculator.GetRCount(), calculator.GetJDR().GetJD(), calculator.GetDeltaR()},
        {"culmination", calculator.GetCCount(), calculator.GetJDC().GetJD(), calculator.GetDeltaC()},
        {"set", calculator.GetSCount(), calculator.GetJDS().GetJD(), calculator.GetDeltaS()}};
    if (csv) {
      out << DayText(jdStart) << "," << FixedText(static_cast<double>(jdStart), 6);
      for (const TEventColumn& e : events) out << "," << CsvFields(e);
      out << "\n";
    } else {
      out << DayText(jdStart);
      for (const TEventColumn& e : events) out << "  " << TextField(e);
      out << "\n";
    }
  }
  return 0;
}

}  // namespace qv::cli
