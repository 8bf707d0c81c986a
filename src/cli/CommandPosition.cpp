// quorvane-cli position: geocentric apparent place of a body, heliocentric place of a
// planet, magnitude, and with an observer the topocentric place and azimuth/altitude.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/ArgParser.h"
#include "cli/Commands.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/Moon.h"
#include "ephemeris/ObserverFrame.h"
#include "ephemeris/PlanetApparent.h"
#include "ephemeris/PlanetMagnitude.h"
#include "ephemeris/PlanetTheory.h"
#include "ephemeris/Refraction.h"
#include "ephemeris/Sun.h"
#include "time/Calendars.h"
#include "time/DeltaT.h"
#include "time/Numeric.h"

namespace qv::cli {
namespace {

constexpr const char* kHelp =
    "Usage: quorvane-cli position --body NAME|CODE --jd JD [--jd JD ...] [options]\n"
    "       quorvane-cli position --body NAME|CODE --from JD --to JD --step DAYS [options]\n"
    "\n"
    "Geocentric apparent place of the Sun, the Moon or a planet (right ascension,\n"
    "declination and distance, or ecliptic longitude and latitude), the planet's\n"
    "heliocentric ecliptic place and visual magnitude, and with --observer the\n"
    "topocentric place, azimuth (from the north) and altitude. One record per instant.\n"
    "\n"
    "Options:\n"
    "  --body NAME|CODE     Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus,\n"
    "                       Neptune, Pluto, or the body code 0, 1, 3..10\n"
    "  --jd JD              instant (repeatable)\n"
    "  --from/--to/--step   a range of instants, both ends included (step in days)\n"
    "  --ut | --tt          the instants are UT (default) or TT\n"
    "  --equinox date|j2000 equator and equinox of date (with nutation, default) or\n"
    "                       mean J2000.0\n"
    "  --frame equatorial|ecliptical\n"
    "                       right ascension/declination (default) or ecliptic lon/lat\n"
    "  --observer LAT,LON,HEIGHT\n"
    "                       geographic latitude and longitude in degrees (longitude\n"
    "                       east positive) and height in metres; 20 deg C, 1010 mbar\n"
    "  --format text|csv    'name: value' lines (default) or comma-separated values\n"
    "\n"
    "Angles are degrees, distances AU, instants Julian days. Altitudes are true\n"
    "(geometric) and apparent (refracted). Messages go to standard error; exit code 1\n"
    "on an input error.\n";

constexpr std::size_t kMaxInstants = 100000;

struct TObserverInput {
  double latitudeDeg = 0;
  double longitudeEastDeg = 0;
  double heightM = 0;
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Sun, Moon and the planets by name (any letter case) or by code.
std::uint8_t ParsePositionBody(const std::string& text) {
  static const std::uint8_t kBodies[] = {bcMercury, bcVenus,  bcMars,    bcJupiter, bcSaturn,
                                         bcUranus,  bcNeptune, bcPluto, bcMoon,    bcSun};
  for (std::uint8_t b : kBodies) {
    if (Lower(text) == Lower(BodyName(b))) return b;
  }
  long code = -1;
  try {
    code = ArgParser::ParseInteger(text, "--body");
  } catch (const CliError&) {
    throw CliError("--body: unknown body '" + text + "'");
  }
  for (std::uint8_t b : kBodies) {
    if (code == b) return b;
  }
  const std::string name = code >= 0 && code <= 255 ? BodyName(static_cast<std::uint8_t>(code)) : "";
  throw CliError("Body not allowed here (" + (name.empty() ? text : name) + ").");
}

double ParseJD(const std::string& text, const std::string& what) {
  const double jd = ArgParser::ParseNumber(text, what);
  if (!(jd >= static_cast<double>(MinJD) && jd <= static_cast<double>(MaxJD))) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%s: Julian day out of range (%s; allowed %.1f to %.1f)",
                  what.c_str(), text.c_str(), static_cast<double>(MinJD),
                  static_cast<double>(MaxJD));
    throw CliError(buffer);
  }
  return jd;
}

std::vector<double> Instants(const ArgParser& p) {
  const bool range = p.Has("from") || p.Has("to") || p.Has("step");
  if (range == p.Has("jd")) throw CliError("give either --jd or --from, --to and --step");
  if (!range) {
    std::vector<double> out;
    for (const std::string& v : p.Values("jd")) out.push_back(ParseJD(v, "--jd"));
    return out;
  }
  if (!p.Has("from") || !p.Has("to") || !p.Has("step"))
    throw CliError("a range needs --from, --to and --step");
  const double from = ParseJD(*p.Value("from"), "--from");
  const double to = ParseJD(*p.Value("to"), "--to");
  const double step = ArgParser::ParseNumber(*p.Value("step"), "--step");
  if (!(step > 0) || !std::isfinite(step)) throw CliError("--step: must be a positive number of days");
  if (to < from) throw CliError("--to lies before --from");
  const double count = std::floor((to - from) / step + 1e-9) + 1;
  if (count > kMaxInstants) throw CliError("too many instants (at most 100000)");
  std::vector<double> out;
  for (long i = 0; i < static_cast<long>(count); ++i) out.push_back(from + i * step);
  return out;
}

TObserverInput ParseObserver(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream ss(text);
  for (std::string item; std::getline(ss, item, ',');) items.push_back(item);
  if (items.size() != 3) throw CliError("--observer: expected LAT,LON,HEIGHT, got '" + text + "'");
  TObserverInput o;
  o.latitudeDeg = ArgParser::ParseNumber(items[0], "--observer latitude");
  o.longitudeEastDeg = ArgParser::ParseNumber(items[1], "--observer longitude");
  o.heightM = ArgParser::ParseNumber(items[2], "--observer height");
  if (!(std::fabs(o.latitudeDeg) <= 90)) throw CliError("--observer: latitude outside -90..90");
  if (!(std::fabs(o.longitudeEastDeg) <= 180))
    throw CliError("--observer: longitude outside -180..180");
  if (!(o.heightM >= -1000 && o.heightM <= 10000))
    throw CliError("--observer: height outside -1000..10000 m");
  return o;
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string Deg(Extended radians) { return Fixed(static_cast<double>(RadToDeg(radians)), 8); }
std::string DegPositive(Extended radians) { return Deg(NormalizePositive(radians)); }

// One record: ordered (name, value) pairs.
using TRecord = std::vector<std::pair<std::string, std::string>>;

struct TPositionRequest {
  std::uint8_t body = bcSun;
  bool inputTT = false;
  bool j2000 = false;
  bool ecliptical = false;
  bool hasObserver = false;
  TObserverInput observer;
};

TRecord Compute(TEphemerisContext& ctx, const TPositionRequest& r, const TRefractionTable* refraction,
                double jd) {
  const TDeltaTModel& deltaT = ctx.DeltaT();
  const Extended jdTT = r.inputTT ? static_cast<Extended>(jd) : deltaT.ConvertUTToTD(jd);
  const Extended jdUT = r.inputTT ? deltaT.ConvertTDToUT(jd) : static_cast<Extended>(jd);
  const int index = BodyToTheoryIndex(r.body);
  TRecord rec;
  rec.emplace_back("body", BodyName(r.body));
  rec.emplace_back("jd_ut", Fixed(static_cast<double>(jdUT), 6));
  rec.emplace_back("jd_tt", Fixed(static_cast<double>(jdTT), 6));
  rec.emplace_back("delta_t_s", Fixed(static_cast<double>((jdTT - jdUT) * 86400), 2));

  TPositionOptions options;
  options.FJ2000 = r.j2000;
  options.FNutation = !r.j2000;
  options.FEcliptic = r.ecliptical;
  TRectangular rect;
  TSpherical place;
  if (r.body == bcSun) SunPosition(ctx, jdTT, options, rect, place);
  else if (r.body == bcMoon) MoonPosition(ctx, jdTT, options, rect, place);
  else PlanetApparent(ctx, index, jdTT, options, rect, place);
  if (r.ecliptical) {
    rec.emplace_back("lon_deg", DegPositive(place.Lon));
    rec.emplace_back("lat_deg", Deg(place.Lat));
  } else {
    rec.emplace_back("ra_deg", DegPositive(place.Lon));
    rec.emplace_back("dec_deg", Deg(place.Lat));
  }
  rec.emplace_back("distance_au", Fixed(static_cast<double>(place.Dist), 9));

  if (index >= tiMercury && index <= tiPluto) {
    TPositionOptions helio;
    helio.FJ2000 = r.j2000;
    helio.FNutation = false;
    helio.FEcliptic = true;
    TRectangular hRect;
    TSpherical h;
    PlanetHeliocentric(ctx, index, jdTT, helio, hRect, h);
    rec.emplace_back("helio_lon_deg", DegPositive(h.Lon));
    rec.emplace_back("helio_lat_deg", Deg(h.Lat));
    rec.emplace_back("helio_dist_au", Fixed(static_cast<double>(h.Dist), 9));
    bool valid = true;
    const Extended m = PlanetMagnitude(ctx, index, jdTT, valid);
    rec.emplace_back("magnitude", Fixed(static_cast<double>(m), 2));
  }

  if (r.hasObserver) {
    const TObserverFrame frame = SetupObserverFrame(
        ctx, DegToRad(static_cast<Extended>(r.observer.latitudeDeg)),
        -DegToRad(static_cast<Extended>(r.observer.longitudeEastDeg)), r.observer.heightM, 20.0L,
        1010.0L, jdUT);
    const THorizontalPlace topo = r.body == bcSun    ? SunHorizontal(ctx, frame)
                                  : r.body == bcMoon ? MoonHorizontal(ctx, frame)
                                                     : PlanetHorizontal(ctx, frame, index);
    rec.emplace_back("topo_ra_deg", DegPositive(topo.RA));
    rec.emplace_back("topo_dec_deg", Deg(topo.Dec));
    rec.emplace_back("azimuth_deg", DegPositive(topo.Azimuth + kPi));  // from the north
    rec.emplace_back("altitude_deg", Deg(topo.Altitude));
    rec.emplace_back("apparent_altitude_deg", Deg(refraction->AfT(topo.Altitude)));
  }
  return rec;
}

}  // namespace

int RunPosition(const Args& args, std::ostream& out, std::ostream& /*err*/) {
  const ArgParser p(args, {"body", "jd", "from", "to", "step", "equinox", "frame", "observer", "format"},
                    {"tt", "ut", "help"});
  if (p.Has("help")) {
    out << kHelp;
    return 0;
  }
  if (!p.Positional().empty()) throw CliUsageError("unexpected argument '" + p.Positional()[0] + "'");
  if (!p.Has("body")) throw CliError("--body is required");
  if (p.Has("tt") && p.Has("ut")) throw CliError("give --tt or --ut, not both");

  TPositionRequest request;
  request.body = ParsePositionBody(*p.Value("body"));
  request.inputTT = p.Has("tt");
  const std::string equinox = Lower(p.ValueOr("equinox", "date"));
  if (equinox != "date" && equinox != "j2000") throw CliError("--equinox: date or j2000");
  request.j2000 = equinox == "j2000";
  const std::string frame = Lower(p.ValueOr("frame", "equatorial"));
  if (frame != "equatorial" && frame != "ecliptical")
    throw CliError("--frame: equatorial or ecliptical");
  request.ecliptical = frame == "ecliptical";
  const std::string format = Lower(p.ValueOr("format", "text"));
  if (format != "text" && format != "csv") throw CliError("--format: text or csv");
  if (p.Has("observer")) {
    request.hasObserver = true;
    request.observer = ParseObserver(*p.Value("observer"));
  }
  const std::vector<double> instants = Instants(p);

  TEphemerisContext ctx(ProgramDeltaTModel());
  ctx.FMagnitudeModel = 2;  // the model the desktop program uses
  std::optional<TRefractionTable> refraction;  // 911 integrals: only when needed
  if (request.hasObserver) {
    refraction.emplace();
    refraction->Calculate(DegToRad(static_cast<Extended>(request.observer.latitudeDeg)),
                         request.observer.heightM, 20.0L, 50.0L, 1010.0L);
  }
  bool first = true;
  for (double jd : instants) {
    const TRecord rec = Compute(ctx, request, refraction ? &*refraction : nullptr, jd);
    if (format == "csv") {
      if (first) {
        for (std::size_t i = 0; i < rec.size(); ++i) out << (i ? "," : "") << rec[i].first;
        out << "\n";
      }
      for (std::size_t i = 0; i < rec.size(); ++i) out << (i ? "," : "") << rec[i].second;
      out << "\n";
    } else {
      if (!first) out << "\n";
      for (const auto& [name, value] : rec) out << name << ": " << value << "\n";
    }
    first = false;
  }
  return 0;
}

}  // namespace qv::cli
