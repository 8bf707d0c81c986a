// quorvane-cli riseset: rise, culmination and set of a body, one line per day, as the
// engine's rise/culmination/set calculator finds them.
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "cli/ArgParser.h"
#include "cli/PlacesOption.h"
#include "cli/WeatherOptions.h"
#include "cli/BodyOption.h"
#include "cli/Commands.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/RCSCalculator.h"
#include "observer/ObserverData.h"
#include "time/Calendars.h"
#include "time/DateErrors.h"
#include "time/DateTextParsers.h"
#include "time/Numeric.h"

namespace qv::cli {
namespace {

constexpr const char* kHelp =
    "Usage: quorvane-cli riseset --body NAME --lat DEG --lon DEG --from DATE --days N\n"
    "                            [--height M] [--mode horizon|dip|critical]\n"
    "                            [--critical DEG] [--format text|csv]\n"
    "\n"
    "Rise, upper culmination and set of a body for an observer, for N days from DATE\n"
    "(each day from 0:00 UT). Rise and set are the instants at which the true\n"
    "topocentric altitude crosses the threshold of the mode; a count of 2 means the\n"
    "event happens twice in that day, and its delta (days) is the interval.\n"
    "\n"
    "Options:\n"
    "  --body NAME      Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus,\n"
    "                   Neptune, Pluto (or the body code)\n"
    "  --lat DEG        geographic latitude, north positive\n"
    "  --lon DEG        geographic longitude, EAST positive\n"
    "  --height M       height above sea level in metres (default 0)\n"
    "  --place-id N     position and height of place N of the places store (see\n"
    "                   'places search') instead of --lat/--lon/--height\n"
    "  --places FILE    the places store (default: the desktop program's)\n"
    "  --from DATE      first day, YYYY-MM-DD (astronomical year, Julian calendar\n"
    "                   before 1582-10-15) or a Julian day\n"
    "  --days N         number of days (1..36600)\n"
    "  --mode MODE      horizon: geometric horizon with refraction (default);\n"
    "                   dip: sea horizon lowered by the dip for the height;\n"
    "                   critical: a critical apparent altitude (--critical)\n"
    "  --critical DEG   critical apparent altitude in degrees, -20..20 (mode critical)\n"
    "  --temperature C, --pressure MBAR, --humidity PERCENT\n"
    "                   the observer's weather for refraction: -80..80 deg C (default\n"
    "                   20), 850..1200 mbar (1010), 0 <= h < 100 % (50)\n"
    "  --format FORMAT  text (default) or csv\n"
    "\n"
    "Weather: 20 deg C, 1010 mbar, 50 % humidity. Times are UT. Messages go to\n"
    "standard error; exit code 1 on an input error.\n";

constexpr long kMaxDays = 36600;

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

// 0:00 UT of a date "[-]Y-M-D", or a Julian day given as a number.
Extended ParseStart(const std::string& text) {
  if (text.find('-', 1) == std::string::npos) {
    return ArgParser::ParseNumber(text, "--from");
  }
  TCalendarDate date;
  try {
    ParseDateText(text, date);
  } catch (const EConvertError& e) {
    throw CliError(std::string("--from: ") + e.what());
  }
  date.Hour = date.Minute = date.Second = 0;
  date.TimeShift = 0;
  return CalendarDateToJD(date);
}

// "YYYY-MM-DD hh:mm:ss" (astronomical year) of a Julian day UT.
std::string DateTimeText(Extended jd, bool withDate, bool withTime) {
  const TCalendarDate d = JDToCalendarDate(jd, 0);
  const int year = HistoricalToAstronomicalYear(d.Year);
  char buffer[64];
  std::string out;
  if (withDate) {
    std::snprintf(buffer, sizeof buffer, "%s%04d-%02d-%02d", year < 0 ? "-" : "", std::abs(year),
                  d.Month, d.Day);
    out += buffer;
  }
  if (withTime) {
    std::snprintf(buffer, sizeof buffer, "%s%02d:%02d:%02d", withDate ? " " : "", d.Hour,
                  d.Minute, d.Second);
    out += buffer;
  }
  return out;
}

struct TEventColumn {
  const char* name;
  int count;
  Extended jd;
  Extended delta;
};

std::string TextField(const TEventColumn& e) {
  std::string out = std::string(e.name) + " ";
  if (e.count == 0) return out + "--:--:-- (0)";
  out += DateTimeText(e.jd, false, true) + " (" + std::to_string(e.count);
  if (e.count == 2) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, ", +%.5f d", static_cast<double>(e.delta));
    out += buffer;
  }
  return out + ")";
}

std::string CsvFields(const TEventColumn& e) {
  std::string out = std::to_string(e.count) + ",";
  if (e.count == 0) return out + ",,";
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.6f", static_cast<double>(e.jd));
  out += std::string(buffer) + "," + DateTimeText(e.jd, true, true) + ",";
  if (e.count == 2) {
    std::snprintf(buffer, sizeof buffer, "%.6f", static_cast<double>(e.delta));
    out += buffer;
  }
  return out;
}

}  // namespace

int RunRiseSet(const Args& args, std::ostream& out, std::ostream& /*err*/) {
  const ArgParser p(args, {"body", "lat", "lon", "height", "from", "days", "mode", "critical", "format",
                           "temperature", "pressure", "humidity", "place-id", "places"},
                    {"help"});
  if (p.Has("help")) {
    out << kHelp;
    return 0;
  }
  if (!p.Positional().empty()) throw CliUsageError("unexpected argument '" + p.Positional()[0] + "'");
  if (!p.Has("body")) throw CliError("--body is required");
  // A stored place (--place-id) gives the position; --lat, --lon and --height replace it.
  TObserverData observer;
  const bool stored = ApplyPlaceIdOption(p, observer);
  const double latitude =
      stored && !p.Has("lat") ? RadToDeg(observer.GetGeoLatitude()) : RequiredNumber(p, "lat", -90, 90);
  const double longitudeEast =
      stored && !p.Has("lon") ? -RadToDeg(observer.GetGeoLongitude()) : RequiredNumber(p, "lon", -180, 180);
  const double height = p.Has("height")  ? RequiredNumber(p, "height", -1000, 10000)
                        : stored         ? static_cast<double>(observer.GetGeoElevation())
                                         : 0.0;
  if (!p.Has("from")) throw CliError("--from is required");
  const Extended start = ParseStart(*p.Value("from"));
  const long days = p.Has("days") ? ArgParser::ParseInteger(*p.Value("days"), "--days") : 0;
  if (!p.Has("days")) throw CliError("--days is required");
  if (days < 1 || days > kMaxDays) throw CliError("--days: 1..36600");
  // The last day whose events the program can date is 2999-12-31; a longer run is
  // refused before any line is printed.
  constexpr Extended kLastDay = 2816786.5L;
  if (start + static_cast<Extended>(days - 1) > kLastDay)
    throw CliError("--days: the days must end by 2999-12-31 (at most " +
                   std::to_string(static_cast<long>(kLastDay - start) + 1) + " days from --from)");
  const std::string mode = LowerCase(p.ValueOr("mode", "horizon"));
  TAltitudeMode altitudeMode = amHorizon;
  if (mode == "dip") altitudeMode = amHorizonDip;
  else if (mode == "critical") altitudeMode = amCriticalAlt;
  else if (mode != "horizon") throw CliError("--mode: horizon, dip or critical");
  if (p.Has("critical") && altitudeMode != amCriticalAlt)
    throw CliError("--critical needs --mode critical");
  const double critical = p.Has("critical") ? RequiredNumber(p, "critical", -20, 20) : 0.0;
  const std::string format = LowerCase(p.ValueOr("format", "text"));
  if (format != "text" && format != "csv") throw CliError("--format: text or csv");

  TEphemerisContext ctx;
  TRCSCalculator calculator(ctx);
  calculator.SetBody(ParseBodyOption(*p.Value("body"), {bcMercury, bcVenus, bcEMB, bcMars, bcJupiter, bcSaturn,
                                                        bcUranus, bcNeptune, bcPluto, bcMoon, bcSun}));
  observer.SetGeoLatitude(DegToRad(static_cast<Extended>(latitude)));
  observer.SetGeoLongitude(-DegToRad(static_cast<Extended>(longitudeEast)));  // west positive
  observer.SetGeoElevation(height);
  ApplyWeatherOptions(p, observer);
  calculator.SetObserverData(observer);
  calculator.SetAltitudeMode(altitudeMode);
  calculator.SetCriticalAlt(DegToRad(static_cast<Extended>(critical)));

  if (format == "csv") {
    out << "date,jd_start,rise_count,rise_jd,rise_ut,rise_delta_d,culmination_count,"
           "culmination_jd,culmination_ut,culmination_delta_d,set_count,set_jd,set_ut,"
           "set_delta_d\n";
  }
  for (long k = 0; k < days; ++k) {
    const Extended jdStart = start + k;
    try {
      calculator.SetJDStart(jdStart);
    } catch (const ERCSError& e) {
      throw CliError(e.what());
    }
    calculator.Calculate();
    const TEventColumn events[3] = {
        {"rise", calculator.GetRCount(), calculator.GetJDR().GetJD(), calculator.GetDeltaR()},
        {"culmination", calculator.GetCCount(), calculator.GetJDC().GetJD(), calculator.GetDeltaC()},
        {"set", calculator.GetSCount(), calculator.GetJDS().GetJD(), calculator.GetDeltaS()}};
    if (format == "csv") {
      char buffer[48];
      std::snprintf(buffer, sizeof buffer, "%.6f", static_cast<double>(jdStart));
      out << DateTimeText(jdStart, true, false) << "," << buffer;
      for (const TEventColumn& e : events) out << "," << CsvFields(e);
      out << "\n";
    } else {
      out << DateTimeText(jdStart, true, false);
      for (const TEventColumn& e : events) out << "  " << TextField(e);
      out << "\n";
    }
  }
  return 0;
}

}  // namespace qv::cli
