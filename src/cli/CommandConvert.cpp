// quorvane-cli convert: one instant given as a Julian day, a date text or a decimal year,
// shown as Julian day, decimal year and date text in TD or UT, under a time shift and
// daylight-saving rules, with Delta T.
#include <ostream>
#include <string>
#include <utility>

#include "cli/ArgParser.h"
#include "cli/Commands.h"
#include "observer/DaylightSavingTime.h"
#include "observer/ObserverData.h"
#include "time/DatesAndTimes.h"
#include "time/NumberText.h"

namespace qv::cli {
namespace {

constexpr const char* kConvertHelp =
    "Usage: quorvane-cli convert (--jd JD | --date TEXT | --year YEAR | --now) [options]\n"
    "\n"
    "Converts one instant between a Julian day, a decimal year and a date text.\n"
    "\n"
    "Input (exactly one):\n"
    "  --jd JD              Julian day, 625673.5 (-2999-01-01) .. 2816787.5 (3000-01-01)\n"
    "  --date TEXT          \"[-]Y-M-D [h:m[:s] [AM|PM]]\", astronomical year (0 = 1 BC),\n"
    "                       read as local time under --shift and the DST rules\n"
    "  --year YEAR          decimal year, -2999 .. 3000 (2000.0 = 2000 January 1, 0:00)\n"
    "  --now                the current instant from the system clock\n"
    "\n"
    "Options:\n"
    "  --timescale td|ut    time scale of the instant (default ut); TD takes no time\n"
    "                       shift and no daylight saving\n"
    "  --shift SECONDS      standard time shift, local time minus UT (default 0),\n"
    "                       -50400 .. 50400\n"
    "  --dst                apply the default observer's daylight-saving rules\n"
    "  --dst-rules TEXT     apply these daylight-saving rules (32-character rule lines,\n"
    "                       one per line)\n"
    "  --format NAME        date layout: iso (default), ymdslash, american, english,\n"
    "                       german, decimaldays, long, americanlong, germanlong\n"
    "  --seconds            show seconds (default); --no-seconds shows minutes only\n"
    "\n"
    "Output: one value per line, \"name: value\", always in this order:\n"
    "  jd           the Julian day of the instant in the chosen time scale\n"
    "  timescale    TD or UT\n"
    "  year         the decimal year of the instant\n"
    "  date         the local date and time in the chosen layout (\" (DST)\" appended in\n"
    "               daylight-saving time)\n"
    "  shift        the time shift in force, e.g. UT+1h, UT+2h with DST, UT\xC2\xB1" "0h, or TD\n"
    "  dst_shift_s  the daylight-saving shift in force, seconds\n"
    "  delta_t_s    Delta T = TD - UT at the instant, seconds\n"
    "  jd_td        the instant as a TD Julian day\n"
    "  jd_ut        the instant as a UT Julian day\n"
    "Numbers use \".\" as decimal separator. Errors go to standard error, exit code 1.\n";

TDateTimeFmt FormatNamed(const std::string& name) {
  static const std::pair<const char*, TDateTimeFmt> kFormats[] = {
      {"iso", dtfISO},           {"ymdslash", dtfYMDSlash},         {"american", dtfAmerican},
      {"english", dtfEnglish},   {"german", dtfGerman},             {"decimaldays", dtfDecimalDays},
      {"long", dtfLong},         {"americanlong", dtfAmericanLong}, {"germanlong", dtfGermanLong},
  };
  for (const auto& [text, format] : kFormats)
    if (name == text) return format;
  throw CliError("unknown --format '" + name +
                 "' (iso, ymdslash, american, english, german, decimaldays, long, "
                 "americanlong, germanlong)");
}

// Every non-comment line of a rules text must be a readable rule: a mistyped rule
// would otherwise silently give no daylight saving.
void CheckRules(const std::string& rules) {
  if (const std::string line = FirstInvalidDSTLine(rules); !line.empty())
    throw CliError("invalid daylight-saving rule '" + line + "'");
}

void PrintInstant(const TDate& date, bool universalTime, std::ostream& out) {
  const Extended deltaT = date.GetDeltaT();
  const Extended jdTD = universalTime ? date.GetUTToTD() : date.GetJD();
  const Extended jdUT = universalTime ? date.GetJD() : date.GetTDToUT();
  out << "jd: " << FormatFixed(date.GetJD(), 8) << "\n"
      << "timescale: " << (universalTime ? "UT" : "TD") << "\n"
      << "year: " << FormatFixed(date.GetEpoch(), 8) << "\n"
      << "date: " << date.GetAsString() << "\n"
      << "shift: " << (universalTime ? date.TimeShiftAsString("UT", true, true) : "TD") << "\n"
      << "dst_shift_s: " << date.GetDSTShift() << "\n"
      << "delta_t_s: " << FormatFixed(deltaT * 86400.0L, 3) << "\n"
      << "jd_td: " << FormatFixed(jdTD, 8) << "\n"
      << "jd_ut: " << FormatFixed(jdUT, 8) << "\n";
}

}  // namespace

int RunConvert(const Args& args, std::ostream& out, std::ostream& /*err*/) {
  const ArgParser p(args, {"jd", "date", "year", "format", "shift", "dst-rules", "timescale"},
                    {"help", "now", "seconds", "no-seconds", "dst"});
  if (p.Has("help")) {
    out << kConvertHelp;
    return 0;
  }
  p.RejectPositional();

  const int inputs = static_cast<int>(p.Has("jd")) + static_cast<int>(p.Has("date")) +
                     static_cast<int>(p.Has("year")) + static_cast<int>(p.Has("now"));
  if (inputs != 1) throw CliError("give exactly one of --jd, --date, --year, --now");
  if (p.Has("seconds") && p.Has("no-seconds"))
    throw CliError("--seconds and --no-seconds exclude each other");
  if (p.Has("dst") && p.Has("dst-rules"))
    throw CliError("--dst and --dst-rules exclude each other");

  const std::string timescale = p.ValueOr("timescale", "ut");
  if (timescale != "ut" && timescale != "td")
    throw CliError("unknown --timescale '" + timescale + "' (td, ut)");
  const bool universalTime = timescale == "ut";
  if (!universalTime && (p.Has("shift") || p.Has("dst") || p.Has("dst-rules")))
    throw CliError("a time shift and daylight saving apply to UT only");

  // Delta T comes from the program's model, which RunCli has set up as at start.
  TDate date;
  date.SetDateTimeFmt(FormatNamed(p.ValueOr("format", "iso")));
  date.SetShowSeconds(!p.Has("no-seconds"));
  if (p.Has("shift")) {
    const long shift = ArgParser::ParseInteger(*p.Value("shift"), "--shift");
    if (shift < -TDate::MaxTimeShift || shift > TDate::MaxTimeShift)
      throw CliError("Time shift out of range (" + std::to_string(shift) + ").");
    date.SetTimeShift(static_cast<std::int32_t>(shift));
  }
  if (p.Has("dst") || p.Has("dst-rules")) {
    const std::string rules = p.Has("dst") ? TObserverData().GetDSTs() : *p.Value("dst-rules");
    CheckRules(rules);
    date.SetUseDST(true);
    date.SetDSTs(rules);
  }

  if (p.Has("jd")) date.SetJD(ArgParser::ParseNumber(*p.Value("jd"), "--jd"));
  if (p.Has("year")) date.SetEpoch(ArgParser::ParseNumber(*p.Value("year"), "--year"));
  if (p.Has("date")) date.SetAsString(*p.Value("date"));
  if (p.Has("now")) {
    date.Now();  // the clock runs in UT
    if (!universalTime) date.SetJD(date.GetUTToTD());
  }

  PrintInstant(date, universalTime, out);
  return 0;
}

}  // namespace qv::cli
