// quorvane-cli position: geocentric apparent place of a body, heliocentric place of a
// planet, magnitude, and with an observer the topocentric place and azimuth/altitude.
#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/ArgParser.h"
#include "cli/BodyOption.h"
#include "cli/ChoiceOption.h"
#include "cli/Commands.h"
#include "cli/ObserverOption.h"
#include "cli/OutputText.h"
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

// The help text is assembled as a single string, with ObserverHelp's block spliced between the
// option lines and the refraction note.
std::string PositionHelp() {
  return std::string(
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
    "                       right ascension/declination (default) or ecliptic lon/lat\n") +
    ObserverHelp(23, "0") +
    "                       (refraction for 20 deg C and 1010 mbar)\n"
    "  --format text|csv    'name: value' lines (default) or comma-separated values\n"
    "\n"
    "Angles are degrees, distances AU, instants Julian days. Altitudes are true\n"
    "(geometric) and apparent (refracted). Messages go to standard error; exit code 1\n"
    "on an input error, 2 on a usage error such as an --observer value that does not\n"
    "read or lies outside its ranges.\n";
}

// Upper bound on the instants of one run, shared by the range check in Instants and its "at most
// 100000" message.
constexpr std::size_t kMaxInstants = 100000;

// Sun, Moon and the planets by name (any letter case) or by code.
std::uint8_t ParsePositionBody(const std::string& text) {
  // Earth and the Earth–Moon barycentre are not in the list, so they are refused.
  return ParseAllowedBodyOption(
      text, {bcMercury, bcVenus, bcMars, bcJupiter, bcSaturn, bcUranus, bcNeptune, bcPluto, bcMoon, bcSun});
}

double ParseJD(const std::string& text, const std::string& what) {
  const double jd = ArgParser::ParseNumber(text, what);
  // The negated comparison also rejects NaN, since every comparison with NaN is false.
  if (!(jd >= static_cast<double>(MinJD) && jd <= static_cast<double>(MaxJD))) {
    // snprintf truncates rather than overflows if the echoed text is long.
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
  // Any of --from, --to or --step selects a range. Comparing that with --jd rejects both giving
  // both forms and giving neither.
  if (range == p.Has("jd")) throw CliError("give either --jd or --from, --to and --step");
  if (!range) {
    std::vector<double> out;
    // Repeated --jd values are kept in the given order; duplicates are not removed.
    for (const std::string& v : p.Values("jd")) out.push_back(ParseJD(v, "--jd"));
    return out;
  }
  if (!p.Has("from") || !p.Has("to") || !p.Has("step"))
    throw CliError("a range needs --from, --to and --step");
  const double from = ParseJD(*p.Value("from"), "--from");
  const double to = ParseJD(*p.Value("to"), "--to");
  const double step = ArgParser::ParseNumber(*p.Value("step"), "--step");
  // The negated test also rejects NaN steps. isfinite rejects an infinite step.
  if (!(step > 0) || !std::isfinite(step)) throw CliError("--step: must be a positive number of days");
  if (to < from) throw CliError("--to lies before --from");
  // The 1e-9 keeps the end point when the division lands just below a whole number. Example: from
  // 0, to 1, step 0.25 gives floor(4 + 1e-9) + 1 = 5 instants: 0, 0.25, 0.5, 0.75 and 1.
  const double count = std::floor((to - from) / step + 1e-9) + 1;
  // The count is checked while still a double, before the cast to long, so a huge range cannot
  // overflow.
  if (count > kMaxInstants) throw CliError("too many instants (at most 100000)");
  std::vector<double> out;
  // Each instant is from + i*step rather than a running sum, so rounding does not build up over
  // long ranges.
  for (long i = 0; i < static_cast<long>(count); ++i) out.push_back(from + i * step);
  return out;
}

// Angles are printed with 8 decimals. DegPositive normalises first and is used for right
// ascension, ecliptic longitude and azimuth.
std::string Deg(Extended radians) { return FixedText(static_cast<double>(RadToDeg(radians)), 8); }
std::string DegPositive(Extended radians) { return Deg(NormalizePositive(radians)); }

// One record: ordered (name, value) pairs.
using TRecord = std::vector<std::pair<std::string, std::string>>;

// All options of one run, fixed before the first instant is computed.
struct TPositionRequest {
  std::uint8_t body = bcSun;
  bool inputTT = false;
  bool j2000 = false;
  bool ecliptical = false;
  std::optional<TObserverPlace> observer;  // a place without a height is at sea level
};

// Builds one record for one instant. refraction may be null only when r.observer is empty.
TRecord Compute(TEphemerisContext& ctx, const TPositionRequest& r, const TRefractionTable* refraction,
                double jd) {
  const TDeltaTModel& deltaT = ctx.DeltaT();
  // One time scale is taken as given and the other is converted by the context's Delta T model.
  // delta_t_s is their difference in seconds.
  const Extended jdTT = r.inputTT ? static_cast<Extended>(jd) : deltaT.ConvertUTToTD(jd);
  const Extended jdUT = r.inputTT ? deltaT.ConvertTDToUT(jd) : static_cast<Extended>(jd);
  const int index = BodyToTheoryIndex(r.body);
  TRecord rec;
  rec.emplace_back("body", BodyName(r.body));
  rec.emplace_back("jd_ut", FixedText(static_cast<double>(jdUT), 6));
  rec.emplace_back("jd_tt", FixedText(static_cast<double>(jdTT), 6));
  rec.emplace_back("delta_t_s", FixedText(static_cast<double>((jdTT - jdUT) * 86400), 2));

  TPositionOptions options;
  // J2000 positions are computed without nutation; positions of date are computed with it.
  options.FJ2000 = r.j2000;
  options.FNutation = !r.j2000;
  options.FEcliptic = r.ecliptical;
  TRectangular rect;
  TSpherical place;
  if (r.body == bcSun) SunPosition(ctx, jdTT, options, rect, place);
  else if (r.body == bcMoon) MoonPosition(ctx, jdTT, options, rect, place);
  else PlanetApparent(ctx, index, jdTT, options, rect, place);
  // Lon and Lat of the place hold right ascension and declination, or ecliptic longitude and
  // latitude when FEcliptic is set. Only the field names change.
  if (r.ecliptical) {
    rec.emplace_back("lon_deg", DegPositive(place.Lon));
    rec.emplace_back("lat_deg", Deg(place.Lat));
  } else {
    rec.emplace_back("ra_deg", DegPositive(place.Lon));
    rec.emplace_back("dec_deg", Deg(place.Lat));
  }
  rec.emplace_back("distance_au", FixedText(static_cast<double>(place.Dist), 9));

  // The heliocentric and magnitude fields exist only for planet theory indices. The CSV header
  // taken from the first record still matches every row, because every instant of a run has the
  // same body.
  if (index >= tiMercury && index <= tiPluto) {
    TPositionOptions helio;
    helio.FJ2000 = r.j2000;
    helio.FNutation = false;
    // The heliocentric place is always ecliptic and without nutation, whatever --frame says.
    helio.FEcliptic = true;
    TRectangular hRect;
    TSpherical h;
    PlanetHeliocentric(ctx, index, jdTT, helio, hRect, h);
    rec.emplace_back("helio_lon_deg", DegPositive(h.Lon));
    rec.emplace_back("helio_lat_deg", Deg(h.Lat));
    rec.emplace_back("helio_dist_au", FixedText(static_cast<double>(h.Dist), 9));
    bool valid = true;
    const Extended m = PlanetMagnitude(ctx, index, jdTT, valid);
    rec.emplace_back("magnitude", FixedText(static_cast<double>(m), 2));
  }

  if (r.observer) {
    // The frame gets the east longitude negated, in radians. Temperature 20 and pressure 1010
    // match the help text. A place without a height is taken at 0.
    const TObserverFrame frame = SetupObserverFrame(
        ctx, DegToRad(static_cast<Extended>(r.observer->LatitudeDeg)),
        -DegToRad(static_cast<Extended>(r.observer->LongitudeEastDeg)), r.observer->HeightM.value_or(0), 20.0L,
        1010.0L, jdUT);
    const THorizontalPlace topo = r.body == bcSun    ? SunHorizontal(ctx, frame)
                                  : r.body == bcMoon ? MoonHorizontal(ctx, frame)
                                                     : PlanetHorizontal(ctx, frame, index);
    rec.emplace_back("topo_ra_deg", DegPositive(topo.RA));
    rec.emplace_back("topo_dec_deg", Deg(topo.Dec));
    // Adding π turns the frame's azimuth into one counted from the north. For example, 0 becomes
    // 180 degrees.
    rec.emplace_back("azimuth_deg", DegPositive(topo.Azimuth + kPi));  // from the north
    rec.emplace_back("altitude_deg", Deg(topo.Altitude));
    // Dereferencing is sound because RunPosition builds the table whenever an observer is set.
    rec.emplace_back("apparent_altitude_deg", Deg(refraction->AfT(topo.Altitude)));
  }
  return rec;
}

}  // namespace

int RunPosition(const Args& args, std::ostream& out, std::ostream& /*err*/) {
  const ArgParser p(args, {"body", "jd", "from", "to", "step", "equinox", "frame", "observer", "format"},
                    {"tt", "ut", "help"});
  if (p.Has("help")) {
    out << PositionHelp();
    return 0;
  }
  p.RejectPositional();
  if (!p.Has("body")) throw CliError("--body is required");
  // --ut is already the default; giving both flags is refused rather than letting one win.
  if (p.Has("tt") && p.Has("ut")) throw CliError("give --tt or --ut, not both");

  TPositionRequest request;
  request.body = ParsePositionBody(*p.Value("body"));
  request.inputTT = p.Has("tt");
  request.j2000 = Choice<bool>(p, "equinox", false, {{"date", false}, {"j2000", true}});
  request.ecliptical = Choice<bool>(p, "frame", false, {{"equatorial", false}, {"ecliptical", true}});
  const bool csv = Choice<bool>(p, "format", false, {{"text", false}, {"csv", true}});
  // The observer option is parsed before the instants, so an --observer error is reported before
  // any instant error.
  request.observer = ObserverPlaceOption(p);
  const std::vector<double> instants = Instants(p);

  // One context serves every instant of the run.
  TEphemerisContext ctx(ProgramDeltaTModel());
  ctx.FMagnitudeModel = kProgramMagnitudeModel;
  std::optional<TRefractionTable> refraction;  // 911 integrals: only when needed
  if (request.observer) {
    refraction.emplace();
    // The table depends only on the observer's latitude and height, so it is computed once and
    // shared by all instants.
    refraction->Calculate(DegToRad(static_cast<Extended>(request.observer->LatitudeDeg)),
                         request.observer->HeightM.value_or(0), 20.0L, 50.0L, 1010.0L);
  }
  // first makes the CSV header print once, from the first record's names. In text mode it puts a
  // blank line between records.
  bool first = true;
  for (double jd : instants) {
    const TRecord rec = Compute(ctx, request, refraction ? &*refraction : nullptr, jd);
    if (csv) {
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
