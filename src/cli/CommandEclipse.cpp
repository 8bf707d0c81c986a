// quorvane-cli eclipse: one solar eclipse of the canon (-1999..3000) by catalogue
// number or date, computed on the fly with the engine: the canon row, the Besselian
// elements, and the local circumstances for an observer from those elements.
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/CanonNumbering.h"
#include "catalogue/SolarEclipseCanon.h"
#include "catalogue/SolarEclipseRecords.h"
#include "cli/ArgParser.h"
#include "cli/Commands.h"
#include "cli/ObserverOption.h"
#include "cli/OutputText.h"
#include "eclipses/BesselSE.h"
#include "eclipses/CatalogueFieldReader.h"
#include "ephemeris/EphemerisContext.h"
#include "time/Calendars.h"
#include "time/DateErrors.h"
#include "time/DateTextParsers.h"
#include "time/DeltaT.h"

namespace qv::cli {

namespace {

// Built as a function because the --observer lines come from ObserverHelp and are joined into the
// text at run time.
std::string EclipseHelp() {
  return std::string(
    "Usage: quorvane-cli eclipse (--catalogue-number N | --date DATE)\n"
    "                            [--observer LAT,LON[,HEIGHT]]\n"
    "\n"
    "One solar eclipse of the canon -1999..3000 (as catalogue tables Table_08 and\n"
    "Table_12 hold it), computed with the program's ephemeris: the canon row, the\n"
    "Besselian elements and, with --observer, the local circumstances there.\n"
    "\n"
    "Options:\n"
    "  --catalogue-number N  the eclipse's number in NASA's Five Millennium Canon\n"
    "                        (Espenak & Meeus), 1 to 11898 from -1999 on; an eclipse\n"
    "                        the canon does not list has none\n"
    "  --date DATE           the eclipse within 20 days of DATE ([-]Y-M-D, astronomical\n"
    "                        year, Julian calendar before 1582 October 15)\n") +
    ObserverHelp(24, "0; the circumstances from the elements are those at sea level, so HEIGHT does not enter") +
    "\n"
    "Instants of the canon and elements are TD; local contacts are UT (the program's\n"
    "Delta T model); altitudes are geometric. Exit code 1 on an input error, 2 on a\n"
    "usage error such as an --observer value that does not read or lies outside its\n"
    "ranges.\n";
}

// 11898 canon eclipses over 5000 years, about 2.38 per year, used to estimate the year of a
// catalogue number.
constexpr double kEclipsesPerYear = 11898.0 / 5000.0;
// The largest distance, in days, between a --date and the greatest eclipse that ByDate accepts.
constexpr Extended kDateWindowDays = 20;

// Reads a Table_12 record as the element class reads a catalogue query.
class TRecordReader : public TCatalogueFieldReader {
 public:
  // Keeps a reference, so the record must outlive the reader. In PrintLocal the reader is a
  // temporary that ends within the statement that reads the elements.
  explicit TRecordReader(const TCatalogueRecord& record) : FRecord(record) {}
  // Integer-stored columns are widened to double; a string column throws std::bad_variant_access
  // from std::get.
  double FieldAsFloat(std::string_view name) const override {
    const auto& v = Value(name);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return std::get<double>(v);
  }
  int FieldAsInteger(std::string_view name) const override {
    const auto& v = Value(name);
    // Doubles are rounded to the nearest integer with halves going away from zero: 2.5 becomes 3
    // and -2.5 becomes -3.
    if (const auto* d = std::get_if<double>(&v)) return static_cast<int>(std::lround(*d));
    return static_cast<int>(std::get<std::int64_t>(v));
  }
  std::string FieldAsString(std::string_view name) const override {
    // Only string-stored columns are accepted; a numeric column throws std::bad_variant_access.
    return std::get<std::string>(Value(name));
  }

 private:
  // A column with no value becomes a CliError that names the column, instead of a bad access
  // further on.
  const TCatalogueValue& Value(std::string_view name) const {
    const auto& v = FRecord.Get(std::string(name));
    if (!v) throw CliError("column " + std::string(name) + " has no value");
    return *v;
  }
  const TCatalogueRecord& FRecord;
};

// "YYYY-MM-DD hh:mm:ss" (astronomical year) of a Julian day, to the nearest second.
std::string RoundedDateTimeText(Extended jd) { return DateTimeText(RoundToSecond(jd)); }

// Absolute degrees to one decimal, followed by the letter for the sign. For example, -0.3 rad is
// -17.19 degrees and prints as "17.2S"; zero takes the positive letter.
std::string Angle(Extended rad, char positive, char negative) {
  const Extended deg = RadToDeg(rad);
  return FixedText(std::fabs(deg), 1) + (deg >= 0 ? positive : negative);
}

// Joins every coefficient of the fixed-size array with single spaces, all with the same number of
// decimals.
template <std::size_t N>
std::string Coefficients(const Real (&c)[N], int decimals) {
  std::string text;
  for (std::size_t i = 0; i < N; ++i) text += (i ? " " : "") + FixedText(c[i], decimals);
  return text;
}

// Widens fractional year bounds outward to whole years: 1999.93 to 2000.13 becomes 1999 to 2001.
std::vector<TSolarCanonEntry> Canon(TEphemerisContext& ctx, double yearFrom, double yearTo) {
  return SolarEclipseCanon(ctx, static_cast<int>(std::floor(yearFrom)),
                           static_cast<int>(std::ceil(yearTo)));
}

// Rejects numbers below 1 and far-off numbers, and reports known canon eclipses this ephemeris
// does not find. Otherwise it estimates the year from the number and searches the computed canon
// around that year.
TSolarCanonEntry ByCatalogueNumber(TEphemerisContext& ctx, long number) {
  if (number < 1) throw CliError("--catalogue-number: must be 1 or more");
  const std::string none = "no solar eclipse with catalogue number " + std::to_string(number);
  // The canon holds about 11,900 eclipses; far beyond, the search year would not fit.
  if (number > 2 * 11898) throw CliError(none);
  // A number marked for a lunation where SolarEclipseOccurs is false gets a specific message
  // instead of a fruitless search.
  for (const TCanonNumberMark& m : SolarCanonNumberMarks())
    if (m.FNumber == number && !SolarEclipseOccurs(ctx, m.FLunation))
      throw CliError(none + ": the canon's eclipse of that number (lunation " +
                     std::to_string(m.FLunation) + ") is a marginal partial eclipse that this program's ephemeris does not find");
  // For example, number 2381 gives kSolarCanonFirstYear plus 2380 / 2.3796, about 1000.2 years.
  const double year = kSolarCanonFirstYear + (static_cast<double>(number) - 1) / kEclipsesPerYear;
  // Searches 4 years either side first; the 40-year window is tried only when the estimate was
  // further off.
  for (double margin : {4.0, 40.0}) {
    for (const TSolarCanonEntry& e : Canon(ctx, year - margin, year + margin))
      if (e.FCatNo == number) return e;
  }
  throw CliError(none);
}

// Parses the date, takes its noon as a Julian day, and picks the canon eclipse whose greatest
// eclipse lies nearest to it. That eclipse must be within 20 days.
TSolarCanonEntry ByDate(TEphemerisContext& ctx, const std::string& text) {
  TCalendarDate date;
  try {
    ParseDateText(text, date);
  } catch (const EConvertError& e) {
    throw CliError(std::string("--date: ") + e.what());
  }
  // Noon makes the comparison instant the middle of the given day.
  date.Hour = 12;
  const Extended jd = CalendarDateToJD(date);
  const double year = static_cast<double>(JDToEpoch(jd));
  const TSolarCanonEntry* best = nullptr;
  // A window of ±0.1 year (about 36 days) covers the 20-day limit. Canon rounds it outward to
  // whole years, so a date in early 2000 computes 1999 to 2001.
  const std::vector<TSolarCanonEntry> entries = Canon(ctx, year - 0.1, year + 0.1);
  for (const TSolarCanonEntry& e : entries)
    if (!best || std::fabs(e.FEclipse.FJDE - jd) < std::fabs(best->FEclipse.FJDE - jd)) best = &e;
  // Also covers an empty canon result, where best stays null.
  if (!best || std::fabs(best->FEclipse.FJDE - jd) > kDateWindowDays)
    throw CliError("no solar eclipse of the canon within 20 days of " + text);
  return *best;
}

// Writes the canon row as "name: value" lines; instants here are TD.
void PrintCanon(const TSolarCanonEntry& entry, std::ostream& out) {
  const TSolarEclipse& e = entry.FEclipse;
  const TSolarEclipseGreatest& g = e.FGreatest;
  out << "catalogue_number: "
      << (entry.FCatNo ? std::to_string(entry.FCatNo) : std::string("none (not in NASA's canon)"))
      << "\n"
      << "greatest_eclipse_td: " << RoundedDateTimeText(e.FJDE) << "\n"
      << "jd_td: " << FixedText(e.FJDE, 6) << "\n"
      << "delta_t_seconds: " << std::llround(e.FDeltaT) << "\n"
      << "lunation: " << e.FLunation << "\n"
      << "saros: " << entry.FSaros << "\n"
      << "type: " << entry.FType << "\n"
      << "gamma: " << FixedText(g.FGamma, 4) << "\n"
      << "magnitude: " << FixedText(g.FMagnitude, 4) << "\n"
      << "greatest_eclipse_at: " << Angle(g.FLatitude, 'N', 'S') << " "
      << Angle(g.FLongitude, 'W', 'E') << "\n"
      << "sun_altitude: " << std::llround(RadToDeg(g.FSunAltitude)) << "\n"
      << "sun_azimuth: " << std::llround(RadToDeg(g.FSunAzimuth)) << "\n"
      << "path_width_km: " << PathWidthText(entry) << "\n"
      << "central_duration: " << CentralDurationText(entry) << "\n";
}

// Coefficient arrays are written lowest term first, as stored; mu uses 5 decimals and the others
// 7.
void PrintElements(const TBesselianFit& f, std::ostream& out) {
  out << "elements_t0_td: " << RoundedDateTimeText(f.FJD0) << " (T0 = " << f.FT0 << " h)\n"
      << "x: " << Coefficients(f.FX, 7) << "\n"
      << "y: " << Coefficients(f.FY, 7) << "\n"
      << "d: " << Coefficients(f.FD, 7) << "\n"
      << "mu: " << Coefficients(f.FMu, 5) << "\n"
      << "l1: " << Coefficients(f.FL1, 7) << "\n"
      << "l2: " << Coefficients(f.FL2, 7) << "\n"
      << "tan_f1: " << FixedText(f.FTanF1, 7) << "\n"
      << "tan_f2: " << FixedText(f.FTanF2, 7) << "\n";
}

// Builds a Table_12-style record from the entry, reads the Besselian elements from it through
// TRecordReader with the given Delta T model, and computes the observer's circumstances from those
// elements.
void PrintLocal(const TSolarCanonEntry& entry, const TDeltaTModel& deltaT, const TObserverPlace& place,
                std::ostream& out) {
  const double latitude = place.LatitudeDeg;
  const double longitudeEast = place.LongitudeEastDeg;
  const TCatalogueRecord record = SolarElementsRecord(entry);
  TBesselianElements elements;
  elements.ReadFromDataSet(TRecordReader(record), deltaT);
  TBesselianElements::TLocalCircumstances lc;
  lc.Latitude = latitude;
  // The observer option counts east positive; the element code takes longitudes west positive, so
  // 10.5 east becomes -10.5.
  lc.Longitude = -longitudeEast;  // west positive
  // An unconverged result is still printed, marked as not converged, not dropped.
  const bool converged = elements.LocalCircumstances(lc);
  out << "observer: " << FixedText(latitude, 4) << "," << FixedText(longitudeEast, 4) << "\n";
  // 'N' means no eclipse at this place: no magnitude or contacts follow.
  if (lc.EclipseType == 'N') {
    out << "local_eclipse: none\n";
    return;
  }
  const char* kind = lc.EclipseType == 'T' ? "total" : lc.EclipseType == 'A' ? "annular" : "partial";
  out << "local_eclipse: " << kind << (converged ? "" : " (contacts not converged)") << "\n"
      << "local_magnitude: " << FixedText(lc.Magnitude, 4) << "\n";
  auto contact = [&out](const char* name, Extended jd, Extended alt) {
    // A Julian day of 1 or less is taken as no such contact, and its line is left out.
    if (jd <= 1) return;
    out << name << "_ut: " << RoundedDateTimeText(jd) << "  sun_altitude: " << FixedText(alt, 1) << "\n";
  };
  contact("first_contact", lc.JD0, lc.SA0);
  contact("second_contact", lc.JD1, lc.SA1);
  contact("maximum", lc.JD2, lc.SA2);
  contact("third_contact", lc.JD3, lc.SA3);
  contact("fourth_contact", lc.JD4, lc.SA4);
}

}  // namespace

// Exactly one of --catalogue-number and --date selects the eclipse. --observer is parsed before
// the canon is computed, so a bad value fails before any search.
int RunEclipse(const Args& args, std::ostream& out, std::ostream& /*err*/) {
  const ArgParser p(args, {"catalogue-number", "date", "observer"}, {"help"});
  if (p.Has("help")) {
    out << EclipseHelp();
    return 0;
  }
  p.RejectPositional();
  // Equal results catch both the case where both options are given and the case where neither is.
  if (p.Has("catalogue-number") == p.Has("date"))
    throw CliError("give either --catalogue-number or --date");
  const std::optional<TObserverPlace> place = ObserverPlaceOption(p);

  // The context uses the shared program Delta T model, which gives the UT of the local contacts.
  TEphemerisContext ctx(ProgramDeltaTModel());
  const TSolarCanonEntry entry =
      p.Has("date") ? ByDate(ctx, *p.Value("date"))
                    : ByCatalogueNumber(ctx, ArgParser::ParseInteger(*p.Value("catalogue-number"),
                                                                     "--catalogue-number"));
  PrintCanon(entry, out);
  PrintElements(entry.FEclipse.FElements, out);
  if (place) PrintLocal(entry, ctx.DeltaT(), *place, out);
  return 0;
}

}  // namespace qv::cli
