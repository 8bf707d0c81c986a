/*
 * Runs the table command in-process through cli::RunCli, capturing its output and errors in string
 * streams. The fixture fills a catalogue with seasons (Table_05) and new and full moons (Table_06)
 * for 1900 to 2001 before each test. Run adds the fixture's catalogue to the arguments, while
 * RunRaw passes the arguments unchanged. The tests cover every output format, engine settings,
 * places given by position, the size prompt, error messages, writing to files, links and devices,
 * and the default table. The last test drives TCliEngineHost directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliEngineHost.h"
#include "cli/Commands.h"
#include "cli/TableSession.h"
#include "output/ZipEntries.h"
#include "tables/CatalogueFixture.h"
#include "time/Calendars.h"

namespace qv {
namespace {

// Result of one RunCli call: its return value and everything written to the output and error
// streams.
struct TRun {
  int code = 0;
  std::string out, err;
};

// A catalogue with the seasons of 1900 to 2001 and the new and full moons of 1900 to
// 2001 (one pair a month, 12 a year), and a run of quorvane-cli on it.
class TableCommandTest : public test::CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    // All of the roughly 2550 inserts (102 season rows and 2448 phase rows) run in one
    // transaction.
    Exec("BEGIN");
    for (int year = 1900; year <= 2001; ++year) {
      // The JSON test expects 2451623.75 for the spring of 2000. That is this value plus 79.25, so
      // for 2000 it is 2451544.5, which is 0h on January 1.
      const double jan1 = static_cast<double>(EpochToJD(year));
      Exec("INSERT INTO Table_05 (YEAR, LYear, JDSpring, JDSummer, JDAutumn, JDWinter, LSpring, "
           "LSummer, LAutumn, LWinter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {std::int64_t{year}, 365.2422, jan1 + 79.25, jan1 + 172.0, jan1 + 265.5, jan1 + 355.0,
            92.75, 93.5, 89.5, 89.0});
      // Lunation numbers count months from 1900, so January 2000 is 1200, the number later tests
      // search for. In integer arithmetic, 15 * phase / 2 is 0 for a new moon and 15 for a full
      // moon. The January 2000 new moon lands at jan1 + 1, which is 2000-01-02 0:00 TD.
      for (int month = 0; month < 12; ++month)
        for (int phase : {0, 2})
          Exec("INSERT INTO Table_06 (Type, Lunation, JD, l, b, r, dJD) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {std::int64_t{phase}, std::int64_t{(year - 1900) * 12 + month},
                jan1 + 30.4 * month + 15 * phase / 2 + 1, 0.0, 0.0, 384400.0, 29.53});
    }
    Exec("COMMIT");
    // The writer is disconnected after the commit, before any test opens FFile through a command.
    FWriter.Disconnect();
  }

  // The arguments are taken by value, so appending --catalogue leaves the caller's vector
  // unchanged.
  TRun Run(std::vector<std::string> args) {
    args.push_back("--catalogue");
    args.push_back(FFile.string());
    return RunRaw(args);
  }

  // Adds no --catalogue, so the test for a missing catalogue can pass its own path.
  static TRun RunRaw(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    TRun r;
    r.code = cli::RunCli(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  // Counts only '\n'. A CSV "\r\n" counts once, a bare '\r' not at all, and line breaks inside
  // quoted cells count too.
  static int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }
};

TEST_F(TableCommandTest, SeasonsInEveryFormat) {
  // The range 1999.6 to 2001.4 yields the rows of 2000 and 2001, as the two JSON values show.
  const std::vector<std::string> base = {"table", "--type", "0", "--from", "1999.6", "--to", "2001.4"};
  auto with = [&](const std::string& format) {
    std::vector<std::string> args = base;
    args.insert(args.end(), {"--format", format});
    return Run(args);
  };
  const TRun text = with("text");
  ASSERT_EQ(text.code, 0) << text.err;
  // Three caption lines in row 0, one in row 1, two lines for each of two years.
  EXPECT_EQ(Lines(text.out), 3 + 1 + 2 * 2);
  EXPECT_EQ(text.out.substr(0, 4), "Year");
  EXPECT_NE(text.out.find("\n2000 "), std::string::npos);
  EXPECT_NE(text.out.find("2000-03-20  06:00:00"), std::string::npos);

  const TRun csv = with("csv");
  ASSERT_EQ(csv.code, 0) << csv.err;
  EXPECT_EQ(csv.out.substr(0, 37), "Year,\"Precession\rto J2000\",\"Length of");
  EXPECT_NE(csv.out.find("\r\n2001,"), std::string::npos);
  // One quoted cell holds the date, a "\r\n" and the Julian day. For 2001: 2451544.5 + 366 (2000
  // is a leap year) + 79.25 = 2451989.75, which is March 21 at 06:00.
  EXPECT_NE(csv.out.find(",\"2001-03-21  06:00:00\r\n2451989.75000\","), std::string::npos);

  const TRun html = with("html");
  ASSERT_EQ(html.code, 0) << html.err;
  EXPECT_NE(html.out.find("<title>Equinoxes and Solstices</title>"), std::string::npos);
  EXPECT_NE(html.out.find("<th colspan=\"2\">Spring equinox</th>"), std::string::npos);

  // The format is given in capitals here and still accepted.
  const TRun json = with("JSON");
  ASSERT_EQ(json.code, 0) << json.err;
  EXPECT_NE(json.out.find("\"time_scale\": \"TD\""), std::string::npos);
  EXPECT_NE(json.out.find("\"description\": \"Instant of spring equinox\", \"body\": 10, "
                          "\"quantity\": \"JD\", \"unit\": \"\", \"format\": \"float\", "
                          "\"precision\": 3,\n     \"values\": [2451623.75, 2451989.75]}"),
            std::string::npos);
}

TEST_F(TableCommandTest, SettingsReachTheEngine) {
  const TRun r = Run({"table", "--type", "phases", "--from", "2000", "--to", "2000.1", "--timescale",
                      "ut", "--shift", "stz", "--zone", "-5", "--time-format", "date",
                      "--time-spans", "days", "--moon-distance", "radii", "--frame", "ecliptical",
                      "--angles", "decimal", "--format", "csv"});
  ASSERT_EQ(r.code, 0) << r.err;
  // First new moon TD 2000-01-02 0:00; UT 63.8 s earlier; 5 h west.
  EXPECT_NE(r.out.find("\n1200,2000-01-01  18:58:56,0.0000,0.0000,60.2682,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Longitude [deg]"), std::string::npos);
  EXPECT_NE(r.out.find("\"Synodic\r\nperiod [d]\""), std::string::npos);
  // The synodic period stored in dJD (29.53) is printed with five decimals.
  EXPECT_NE(r.out.find(",29.53000\r\n"), std::string::npos);
}

// A place given by its position is named by it and keeps nothing of the default place
// (Berlin): its zone and rules come from --zone and --dst-rules, or else from the
// nearest stored place, which standard error names.
TEST_F(TableCommandTest, APlaceGivenByItsPositionTakesTheZoneOfTheNearestStoredPlace) {
  // The process id in the name gives each test process its own places file. The file is removed
  // before the run and again at the end.
  const std::string store = (std::filesystem::temp_directory_path() /
                             ("qv-cli-observer-" + std::to_string(::getpid()) + ".db")).string();
  std::filesystem::remove(store);
  const std::vector<std::string> sydney = {"table", "--type", "phases", "--from", "2000", "--to", "2000.1",
                                           "--timescale", "ut", "--shift", "stzdst", "--time-format", "date",
                                           "--observer", "-33.8688,151.2093", "--places", store};
  std::vector<std::string> csv = sydney;
  csv.insert(csv.end(), {"--format", "csv"});
  const TRun r = Run(csv);
  ASSERT_EQ(r.code, 0) << r.err;
  // First new moon TD 2000-01-02 0:00, UT 63.8 s earlier; Sydney +10 h and 1 h of
  // daylight saving in January.
  EXPECT_NE(r.out.find("\n1200,2000-01-02  10:58:56 *,"), std::string::npos) << r.out;
  // The nearest stored place lies 0 km away, so the given position coincides with it.
  EXPECT_NE(r.err.find("time zone and daylight-saving rules of the nearest stored place, Sydney (Australia) (0 km "
                       "away): +10:00, with its daylight saving"),
            std::string::npos)
      << r.err;
  // The rise and set table names its observer.
  for (const char* format : {"html", "ics"}) {
    const TRun titled = Run({"table", "--type", "riseset", "--body", "Sun", "--months", "2000-01:1", "--timescale",
                             "ut", "--shift", "stzdst", "--observer", "-33.8688,151.2093", "--places", store,
                             "--format", format});
    ASSERT_EQ(titled.code, 0) << titled.err;
    // iCalendar folds long lines and escapes commas: read as a calendar reader does.
    std::string text;
    // A "\r\n " fold is skipped whole: i += 2 plus the loop's ++i. An escaped "\\," becomes a
    // plain comma. Other characters are copied, so HTML passes through unchanged.
    for (std::size_t i = 0; i < titled.out.size(); ++i) {
      if (titled.out.compare(i, 3, "\r\n ") == 0) i += 2;
      else if (titled.out.compare(i, 2, "\\,") == 0) text += ',', ++i;
      else text += titled.out[i];
    }
    EXPECT_EQ(text.find("Berlin"), std::string::npos) << format;
    // "\xC2\xB0" is the UTF-8 degree sign, so the title names the position in degrees south and
    // east.
    EXPECT_NE(text.find("33.8688\xC2\xB0 S, 151.2093\xC2\xB0 E"), std::string::npos) << format << text;
  }
  // Given zone and rules: no stored place is asked, Madrid at +1 without daylight saving.
  const TRun madrid = Run({"table", "--type", "phases", "--from", "2000", "--to", "2000.1", "--timescale", "ut",
                           "--shift", "stzdst", "--time-format", "date", "--observer", "40.4168,-3.7038", "--zone",
                           "1", "--dst-rules", "202-003###203-010###199600000600", "--places", "/nonexistent/x.db",
                           "--format", "csv"});
  ASSERT_EQ(madrid.code, 0) << madrid.err;
  // With --zone and --dst-rules given, the places path points to a file that does not exist, yet
  // the run succeeds and standard error names no stored place.
  EXPECT_EQ(madrid.err.find("stored place"), std::string::npos) << madrid.err;
  // 23:58:56 UT plus 1 h is 00:58:56 on January 2.
  EXPECT_NE(madrid.out.find("\n1200,2000-01-02  00:58:56,"), std::string::npos) << madrid.out;
  std::filesystem::remove(store);
}

TEST_F(TableCommandTest, SizeQuestionIsAnsweredByYes) {
  const std::vector<std::string> args = {"table", "--type", "4", "--from", "1500", "--to", "2001",
                                         "--format", "csv"};
  const TRun no = Run(args);
  // Without --yes the host answers No, so the run ends with code 1 and writes nothing to standard
  // output.
  EXPECT_EQ(no.code, 1);
  EXPECT_NE(no.err.find("The resulting table will probably contain more than 5000 rows.\n"
                        " Do you wish to continue ?\nAnswered No; give --yes"),
            std::string::npos)
      << no.err;
  EXPECT_NE(no.err.find("table not calculated"), std::string::npos);
  EXPECT_EQ(no.out, "");

  std::vector<std::string> yes = args;
  // The arguments are the same, plus --yes to answer the prompt.
  yes.push_back("--yes");
  const TRun r = Run(yes);
  ASSERT_EQ(r.code, 0) << r.err;
  // 1212 lunations of 1900 to 2000: a line break inside each of the two instants and
  // one ending the record; three in the header.
  EXPECT_EQ(Lines(r.out), 3 + 1212 * 3);
}

TEST_F(TableCommandTest, ClearErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"table", "--format", "text"}, "--type is required"},
      {{"table", "--type", "0"}, "--format is required"},
      {{"table", "--type", "0", "--format", "xls"}, "--format: text, csv, html, xlsx, ics or json"},
      {{"table", "--type", "moons", "--format", "text"}, "unknown table type 'moons'"},
      {{"table", "--type", "13", "--format", "text"}, "table types are 0..12"},
      {{"table", "--type", "1", "--body", "Vulcan", "--format", "text"}, "unknown body 'Vulcan'"},
      {{"table", "--type", "0", "--from", "-4000", "--format", "text"}, "-2999..3000"},
      {{"table", "--type", "0", "--from", "2000", "--to", "1990", "--format", "text"},
       "--from must not be after --to"},
      {{"table", "--type", "0", "--zone", "14.5", "--format", "text"}, "--zone: hours outside -14..14"},
      {{"table", "--type", "0", "--dst-rules", "202-003###203-010###1996000006", "--format", "text"},
       "not a daylight-saving rule line"},
      {{"table", "--type", "0", "--dst-rules", "202-003###203-010###199600009990", "--format", "text"},
       "the shift must be 1..180 minutes"},
      {{"table", "--type", "0", "--dst-rules", "202-003###203-010###200019960600", "--format", "text"},
       "the first year of validity is after the last"},
      {{"table", "--type", "0", "--frame", "horizontal", "--format", "text"},
       "--frame: equatorial, ecliptical"},
  };
  // Each case must fail with code 1, name its message in standard error and leave standard output
  // empty.
  for (const Case& c : cases) {
    const TRun r = Run(c.args);
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // RunRaw is used so that the only --catalogue is the missing file in the fixture's folder.
  const TRun missing = RunRaw({"table", "--type", "0", "--format", "text", "--catalogue",
                               (FFolder / "none.db").string()});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("catalogue not found"), std::string::npos);
}

TEST_F(TableCommandTest, OutputThroughALinkOrToADeviceKeepsThem) {
  const std::filesystem::path target = FFolder / "target.csv";
  const std::filesystem::path link = FFolder / "link.csv";
  // The link's target is relative, so it resolves inside FFolder next to the link.
  std::filesystem::create_symlink("target.csv", link);
  const TRun viaLink = Run({"table", "--type", "0", "--from", "1990", "--to", "1991", "--format", "csv",
                            "--output", link.string()});
  ASSERT_EQ(viaLink.code, 0) << viaLink.err;
  // The link is still a link and its target has content, so the output was written through the
  // link instead of replacing it.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_GT(std::filesystem::file_size(target), 0u);

  // Every write to /dev/full fails with "No space left on device". The error must reach standard
  // error with code 1, and the device must still be a character file afterwards.
  const TRun full = Run({"table", "--type", "0", "--from", "1990", "--to", "1991", "--format", "csv",
                         "--output", "/dev/full"});
  EXPECT_EQ(full.code, 1);
  EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST_F(TableCommandTest, OutputFileIsWrittenWhole) {
  const std::filesystem::path file = FFolder / "seasons.csv";
  const TRun r = Run({"table", "--type", "0", "--from", "1990", "--to", "2000", "--format", "csv",
                      "--output", file.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // 1990 to 2000 inclusive is 11 rows. Since the table goes to a file, standard output stays empty
  // and the count is reported on standard error.
  EXPECT_NE(r.err.find("(11 rows)"), std::string::npos);
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str().substr(0, 5), "Year,");
  // Only the file itself is left in the folder (besides the catalogue).
  int files = 0;
  // Only regular files are counted: the catalogue and the written table make 2.
  for (const auto& entry : std::filesystem::directory_iterator(FFolder)) files += entry.is_regular_file();
  EXPECT_EQ(files, 2);

  // A folder that does not exist: an error, and nothing left behind.
  const TRun bad = Run({"table", "--type", "0", "--format", "csv", "--output",
                        (FFolder / "no" / "such.csv").string()});
  // A missing parent folder gives code 1 and "cannot write".
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("cannot write"), std::string::npos);
}

TEST_F(TableCommandTest, SpreadsheetKeepsTheHeaderRowsAndNumbers) {
  const std::filesystem::path file = FFolder / "seasons.xlsx";
  const TRun r = Run({"table", "--type", "0", "--from", "1990", "--to", "2000", "--format", "xlsx",
                      "--output", file.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  // An .xlsx file is a zip archive. ReadZipEntries maps entry names to their contents, and at()
  // throws if the sheet entry is absent.
  const std::string sheet = test::ReadZipEntries(file.string()).at("xl/worksheets/sheet1.xml");
  // "Year" over both header rows; the years are numbers.
  EXPECT_NE(sheet.find("<mergeCell ref=\"A1:A2\"/>"), std::string::npos);
  EXPECT_NE(sheet.find("<v>1990</v>"), std::string::npos);
  EXPECT_NE(sheet.find("<row r=\"13\""), std::string::npos);  // two header rows and 11 years
}

TEST_F(TableCommandTest, CalendarOfTheSeasons) {
  const std::filesystem::path file = FFolder / "seasons.ics";
  const TRun r = Run({"table", "--type", "0", "--from", "1999.6", "--to", "2001.4", "--format", "ics",
                      "--output", file.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(file, std::ios::binary);
  const std::string ics((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(ics.substr(0, 17), "BEGIN:VCALENDAR\r\n");
  size_t events = 0;
  // Each match is counted, and ++at moves the search past that match's start.
  for (size_t at = 0; (at = ics.find("BEGIN:VEVENT\r\n", at)) != std::string::npos; ++at) ++events;
  EXPECT_EQ(events, 8u);  // two years of four seasons
  // 2000-03-20 06:00 TD less about 64 s of Delta T.
  EXPECT_NE(ics.find("DTSTART:20000320T0558"), std::string::npos);
  EXPECT_NE(ics.find("SUMMARY:Spring equinox\r\n"), std::string::npos);
}

TEST_F(TableCommandTest, EmptyRangeWritesTheHeaderOnly) {
  const TRun r = Run({"table", "--type", "0", "--from", "2500", "--to", "2600", "--format", "csv"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Both years lie beyond the catalogue's 1900 to 2001. Two line breaks are the header alone, with
  // no data record.
  EXPECT_EQ(Lines(r.out), 2);
}

TEST_F(TableCommandTest, DefaultTableIsTheSeasonsOfTheCentury) {
  std::ostringstream out, err;
  // The whole range -2999 to 3000 is passed, yet the default table shows 1900 to 2000: 101 years
  // of two lines each plus four header lines. It does not show 2001, though the catalogue holds
  // it.
  ASSERT_EQ(cli::PrintDefaultTable({FFile, -2999, 3000, false, {}}, out, err), 0) << err.str();
  const std::string text = out.str();
  EXPECT_EQ(Lines(text), 3 + 1 + 101 * 2);
  EXPECT_NE(text.find("\n1900 "), std::string::npos);
  EXPECT_NE(text.find("\n2000 "), std::string::npos);
  EXPECT_EQ(text.find("\n2001 "), std::string::npos);
  // 92d 18:00:00 is the stored spring length of 92.75 days.
  EXPECT_NE(text.find("92d 18:00:00"), std::string::npos);  // time spans as d h m s
}

TEST_F(TableCommandTest, DefaultTableBuildsAMissingCatalogue) {
  const std::filesystem::path file = FFolder / "built" / "qvt.db";
  std::ostringstream out, err;
  // Built for two years only, the default table of 1900..2000 is cut short: it is
  // printed, with a warning and exit code 1.
  EXPECT_EQ(cli::PrintDefaultTable({file, 1999, 2000, false, {"Table_05"}}, out, err), 1) << err.str();
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_NE(err.str().find("is missing; building it once"), std::string::npos);
  EXPECT_NE(err.str().find("warning: " + file.string() + ": The catalogue holds the years 1999 to 2000 only"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(Lines(out.str()), 3 + 1 + 2 * 2);  // 1999 and 2000
}

TEST(CliEngineHost, AnswersFromTheFlagAndDrawsABusyBar) {
  std::ostringstream err;
  cli::TCliEngineHost no(err, false, true);
  // With the flag false, Ask writes the question with "\r\n" turned into "\n" and the trailing
  // space dropped. It then adds the "Answered No" line and returns false.
  EXPECT_FALSE(no.Ask("Continue ?\r\n Really ? "));
  EXPECT_EQ(err.str(), "Continue ?\n Really ?\nAnswered No; give --yes to answer Yes.\n");
  std::ostringstream quiet;
  cli::TCliEngineHost yes(quiet, true, true);
  // With the flag true, Ask returns true and writes nothing.
  EXPECT_TRUE(yes.Ask("Continue ?"));
  EXPECT_EQ(quiet.str(), "");
  yes.Progress(true);
  yes.ProcessEvents();
  yes.ProcessEvents();
  yes.Progress(false);
  // The progress calls draw a bar that begins with '\r', so it redraws in place, and
  // Progress(false) ends it with a line break.
  EXPECT_NE(quiet.str().find("\rCalculating. Please wait. [ #"), std::string::npos);
  EXPECT_EQ(quiet.str().back(), '\n');
}

}  // namespace
}  // namespace qv
