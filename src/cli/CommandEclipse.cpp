// quorvane-cli eclipse: one solar eclipse of the canon (-1999..3000) by catalogue
// number or date, computed on the fly with the engine: the canon row, the Besselian
// elements, and the local circumstances for an observer from those elements.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/SolarEclipseCanon.h"
#include "catalogue/SolarEclipseRecords.h"
#include "cli/ArgParser.h"
#include "cli/Commands.h"
#include "eclipses/BesselSE.h"
#include "eclipses/CatalogueFieldReader.h"
#include "ephemeris/EphemerisContext.h"
#include "time/Calendars.h"
#include "time/DateErrors.h"
#include "time/DateTextParsers.h"
#include "time/DeltaT.h"

namespace qv::cli {

namespace {

const char* const kHelp =
    "Usage: quorvane-cli eclipse (--catalogue-number N | --date DATE)\n"
    "                            [--observer LAT,LON]\n"
    "\n"
    "One solar eclipse of the canon -1999..3000 (as catalogue tables Table_08 and\n"
    "Table_12 hold it), computed with the program's ephemeris: the canon row, the\n"
    "Besselian elements and, with --observer, the local circumstances there.\n"
    "\n"
    "Options:\n"
    "  --catalogue-number N  number in the canon, counted from 1 in -1999\n"
    "  --date DATE           the eclipse within 20 days of DATE ([-]Y-M-D, astronomical\n"
    "                        year, Julian calendar before 1582 October 15)\n"
    "  --observer LAT,LON    geodetic latitude (north positive) and longitude (east\n"
    "                        positive), degrees\n"
    "\n"
    "Instants of the canon and elements are TD; local contacts are UT (the program's\n"
    "Delta T model); altitudes are geometric.\n";

constexpr double kEclipsesPerYear = 11898.0 / 5000.0;
constexpr Extended kDateWindowDays = 20;

// Reads a Table_12 record as the element class reads a catalogue query.
class TRecordReader : public TCatalogueFieldReader {
 public:
  explicit TRecordReader(const TCatalogueRecord& record) : FRecord(record) {}
  double FieldAsFloat(std::string_view name) const override {
    const auto& v = Value(name);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return std::get<double>(v);
  }
  int FieldAsInteger(std::string_view name) const override {
    const auto& v = Value(name);
    if (const auto* d = std::get_if<double>(&v)) return static_cast<int>(std::lround(*d));
    return static_cast<int>(std::get<std::int64_t>(v));
  }
  std::string FieldAsString(std::string_view name) const override {
    return std::get<std::string>(Value(name));
  }

 private:
  const TCatalogueValue& Value(std::string_view name) const {
    const auto& v = FRecord.Get(std::string(name));
    if (!v) throw CliError("column " + std::string(name) + " has no value");
    return *v;
  }
  const TCatalogueRecord& FRecord;
};

// "YYYY-MM-DD hh:mm:ss" (astronomical year) of a Julian day.
std::string DateTimeText(Extended jd) {
  const TCalendarDate d = JDToCalendarDate(RoundToSecond(jd), 0);
  const int year = HistoricalToAstronomicalYear(d.Year);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s%04d-%02d-%02d %02d:%02d:%02d", year < 0 ? "-" : "",
                std::abs(year), d.Month, d.Day, d.Hour, d.Minute, d.Second);
  return buffer;
}

std::string Fixed(Extended v, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(v));
  return buffer;
}

std::string Angle(Extended rad, char positive, char negative) {
  const Extended deg = RadToDeg(rad);
  return Fixed(std::fabs(deg), 1) + (deg >= 0 ? positive : negative);
}

template <std::size_t N>
std::string Coefficients(const Real (&c)[N], int decimals) {
  std::string text;
  for (std::size_t i = 0; i < N; ++i) text += (i ? " " : "") + Fixed(c[i], decimals);
  return text;
}

std::vector<TSolarCanonEntry> Canon(TEphemerisContext& ctx, double yearFrom, double yearTo) {
  return SolarEclipseCanon(ctx, static_cast<int>(std::floor(yearFrom)),
                           static_cast<int>(std::ceil(yearTo)));
}

TSolarCanonEntry ByCatalogueNumber(TEphemerisContext& ctx, long number) {
  if (number < 1) throw CliError("--catalogue-number: must be 1 or more");
  // The canon holds about 11,900 eclipses; far beyond, the search year would not fit.
  if (number > 2 * 11898) throw CliError("no solar eclipse with catalogue number " + std::to_string(number));
  const double year = kSolarCanonFirstYear + (static_cast<double>(number) - 1) / kEclipsesPerYear;
  for (double margin : {4.0, 40.0}) {
    for (const TSolarCanonEntry& e : Canon(ctx, year - margin, year + margin))
      if (e.FCatNo == number) return e;
  }
  throw CliError("no solar eclipse with catalogue number " + std::to_string(number));
}

TSolarCanonEntry ByDate(TEphemerisContext& ctx, const std::string& text) {
  TCalendarDate date;
  try {
    ParseDateText(text, date);
  } catch (const EConvertError& e) {
    throw CliError(std::string("--date: ") + e.what());
  }
  date.Hour = 12;
  const Extended jd = CalendarDateToJD(date);
  const double year = static_cast<double>(JDToEpoch(jd));
  const TSolarCanonEntry* best = nullptr;
  const std::vector<TSolarCanonEntry> entries = Canon(ctx, year - 0.1, year + 0.1);
  for (const TSolarCanonEntry& e : entries)
    if (!best || std::fabs(e.FEclipse.FJDE - jd) < std::fabs(best->FEclipse.FJDE - jd)) best = &e;
  if (!best || std::fabs(best->FEclipse.FJDE - jd) > kDateWindowDays)
    throw CliError("no solar eclipse of the canon within 20 days of " + text);
  return *best;
}

void ParseObserver(const std::string& text, double& latitude, double& longitudeEast) {
  const auto comma = text.find(',');
  if (comma == std::string::npos) throw CliError("--observer: LAT,LON expected (" + text + ")");
  latitude = ArgParser::ParseNumber(text.substr(0, comma), "--observer latitude");
  longitudeEast = ArgParser::ParseNumber(text.substr(comma + 1), "--observer longitude");
  if (!(latitude >= -90 && latitude <= 90)) throw CliError("--observer: latitude outside -90..90");
  if (!(longitudeEast >= -180 && longitudeEast <= 360))
    throw CliError("--observer: longitude outside -180..360");
}

void PrintCanon(const TSolarCanonEntry& entry, std::ostream& out) {
  const TSolarEclipse& e = entry.FEclipse;
  const TSolarEclipseGreatest& g = e.FGreatest;
  out << "catalogue_number: " << entry.FCatNo << "\n"
      << "greatest_eclipse_td: " << DateTimeText(e.FJDE) << "\n"
      << "jd_td: " << Fixed(e.FJDE, 6) << "\n"
      << "delta_t_seconds: " << std::llround(e.FDeltaT) << "\n"
      << "lunation: " << e.FLunation << "\n"
      << "saros: " << entry.FSaros << "\n"
      << "type: " << entry.FType << "\n"
      << "gamma: " << Fixed(g.FGamma, 4) << "\n"
      << "magnitude: " << Fixed(g.FMagnitude, 4) << "\n"
      << "greatest_eclipse_at: " << Angle(g.FLatitude, 'N', 'S') << " "
      << Angle(g.FLongitude, 'W', 'E') << "\n"
      << "sun_altitude: " << std::llround(RadToDeg(g.FSunAltitude)) << "\n"
      << "sun_azimuth: " << std::llround(RadToDeg(g.FSunAzimuth)) << "\n"
      << "path_width_km: " << PathWidthText(entry) << "\n"
      << "central_duration: " << CentralDurationText(entry) << "\n";
}

void PrintElements(const TBesselianFit& f, std::ostream& out) {
  out << "elements_t0_td: " << DateTimeText(f.FJD0) << " (T0 = " << f.FT0 << " h)\n"
      << "x: " << Coefficients(f.FX, 7) << "\n"
      << "y: " << Coefficients(f.FY, 7) << "\n"
      << "d: " << Coefficients(f.FD, 7) << "\n"
      << "mu: " << Coefficients(f.FMu, 5) << "\n"
      << "l1: " << Coefficients(f.FL1, 7) << "\n"
      << "l2: " << Coefficients(f.FL2, 7) << "\n"
      << "tan_f1: " << Fixed(f.FTanF1, 7) << "\n"
      << "tan_f2: " << Fixed(f.FTanF2, 7) << "\n";
}

void PrintLocal(const TSolarCanonEntry& entry, const TDeltaTModel& deltaT, double latitude,
                double longitudeEast, std::ostream& out) {
  const TCatalogueRecord record = SolarElementsRecord(entry);
  TBesselianElements elements;
  elements.ReadFromDataSet(TRecordReader(record), deltaT);
  TBesselianElements::TLocalCircumstances lc;
  lc.Latitude = latitude;
  lc.Longitude = -longitudeEast;  // west positive
  const bool converged = elements.LocalCircumstances(lc);
  out << "observer: " << Fixed(latitude, 4) << "," << Fixed(longitudeEast, 4) << "\n";
  if (lc.EclipseType == 'N') {
    out << "local_eclipse: none\n";
    return;
  }
  const char* kind = lc.EclipseType == 'T' ? "total" : lc.EclipseType == 'A' ? "annular" : "partial";
  out << "local_eclipse: " << kind << (converged ? "" : " (contacts not converged)") << "\n"
      << "local_magnitude: " << Fixed(lc.Magnitude, 4) << "\n";
  auto contact = [&out](const char* name, Extended jd, Extended alt) {
    if (jd <= 1) return;
    out << name << "_ut: " << DateTimeText(jd) << "  sun_altitude: " << Fixed(alt, 1) << "\n";
  };
  contact("first_contact", lc.JD0, lc.SA0);
  contact("second_contact", lc.JD1, lc.SA1);
  contact("maximum", lc.JD2, lc.SA2);
  contact("third_contact", lc.JD3, lc.SA3);
  contact("fourth_contact", lc.JD4, lc.SA4);
}

}  // namespace

int RunEclipse(const Args& args, std::ostream& out, std::ostream& /*err*/) {
  const ArgParser p(args, {"catalogue-number", "date", "observer"}, {"help"});
  if (p.Has("help")) {
    out << kHelp;
    return 0;
  }
  if (!p.Positional().empty()) throw CliUsageError("unexpected argument '" + p.Positional()[0] + "'");
  if (p.Has("catalogue-number") == p.Has("date"))
    throw CliError("give either --catalogue-number or --date");
  double latitude = 0, longitudeEast = 0;
  if (p.Has("observer")) ParseObserver(*p.Value("observer"), latitude, longitudeEast);

  TEphemerisContext ctx(ProgramDeltaTModel());
  const TSolarCanonEntry entry =
      p.Has("date") ? ByDate(ctx, *p.Value("date"))
                    : ByCatalogueNumber(ctx, ArgParser::ParseInteger(*p.Value("catalogue-number"),
                                                                     "--catalogue-number"));
  PrintCanon(entry, out);
  PrintElements(entry.FEclipse.FElements, out);
  if (p.Has("observer")) PrintLocal(entry, ctx.DeltaT(), latitude, longitudeEast, out);
  return 0;
}

}  // namespace qv::cli
