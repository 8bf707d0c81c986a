// The calendar export of tables made by the engine over a small catalogue, read back by
// an independent parser (Python's icalendar) where it is installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "output/TableIcs.h"
#include "output/XlsxReadBack.h"
#include "tables/GeneratorFixture.h"
#include "time/MonthRange.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Every event as "UID<TAB>DTSTART<TAB>SUMMARY<TAB>DESCRIPTION" (line breaks as "|").
constexpr const char* kIcsReadBackScript = R"PY(
import sys
import icalendar
with open(sys.argv[1], "rb") as f:
    calendar = icalendar.Calendar.from_ical(f.read())
print("calendar\t%s\t%s" % (calendar["VERSION"], calendar["X-WR-CALNAME"]))
for event in calendar.walk("VEVENT"):
    start = event.decoded("DTSTART")
    print("%s\t%s\t%s\t%s" % (event["UID"], start.strftime("%Y-%m-%d %H:%M:%S ") + str(start.utcoffset()),
                              event["SUMMARY"], str(event["DESCRIPTION"]).replace("\n", "|")))
)PY";

// One event read back from the Python script's tab-separated line.
struct TParsedEvent {
  std::string Uid, Start, Summary, Description;
};

// The separator is dropped and no empty last part follows a trailing separator, so CR LF text
// split on '\n' gives lines that each end in '\r'.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// "2000-03-20 05:58:56 0:00:00" of a TD instant converted with the model's Delta T.
std::string UtcText(const TDeltaTModel& deltaT, double jdTD) {
  // UtcText gives the expected DTSTART as the Python script prints it, so UT events can be
  // compared as text.
  const double jdUT = static_cast<double>(deltaT.ConvertTDToUT(jdTD));
  // Julian days start at noon, so subtracting 0.5 moves the start to midnight. The fraction left,
  // times 86400, is the seconds of the day: jdUT 2451545.0 gives 43200 s, which is 12:00:00.
  const long long seconds = std::llround((jdUT - 0.5 - std::floor(jdUT - 0.5)) * 86400.0);
  // The midnight's JD formats as "YYYYMMDDT000000Z", and the substrings pick out year, month and
  // day from it. " 0:00:00" matches how Python prints a zero UTC offset.
  const std::string day = IcsDateTime(std::floor(jdUT - 0.5) + 0.5);  // midnight: the date only
  char text[64];
  std::snprintf(text, sizeof text, "%s-%s-%s %02lld:%02lld:%02lld 0:00:00", day.substr(0, 4).c_str(),
                day.substr(4, 2).c_str(), day.substr(6, 2).c_str(), seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// Adds to the generator fixture the calendar text of the engine's current table, its read-back
// through icalendar, and a check of the file's line form.
class TableIcsTest : public test::GeneratorFixture {
 protected:
  std::string Ics() {
    std::ostringstream out;
    WriteIcs(TableIcsEvents(*FEngine), FEngine->TableTitle(), "20260101T000000Z", out);
    return out.str();
  }

  // The calendar through the independent parser; empty when it is not installed.
  std::vector<TParsedEvent> RoundTrip(const std::string& ics) {
    const fs::path file = FFolder / "t.ics";
    std::ofstream(file, std::ios::binary) << ics;
    // The path is quoted for the shell. RunPython returns stdout and stderr together, so a Python
    // error shows up below as unexpected lines.
    const std::string out = test::RunPython(FFolder, "icalendar", kIcsReadBackScript, "'" + file.string() + "'");
    std::vector<TParsedEvent> events;
    for (const std::string& line : Split(out, '\n')) {
      const auto fields = Split(line, '\t');
      // The single header line carries the calendar's version and name; the name must be the table
      // title.
      if (fields.size() == 3 && fields[0] == "calendar") {
        EXPECT_EQ(fields[1], "2.0");
        EXPECT_EQ(fields[2], FEngine->TableTitle());
        continue;
      }
      // Any line that does not have exactly four fields, such as a traceback, fails the test
      // without stopping the loop.
      if (fields.size() != 4) {
        ADD_FAILURE() << "unexpected output: " << line;
        continue;
      }
      events.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return events;
  }

  // The lines of the file: CR LF ends, at most 75 octets, continuations start with a blank.
  static void ExpectRfc5545Lines(const std::string& ics) {
    ASSERT_GE(ics.size(), 2u);
    // The file must end with CR LF, so the search below finds an end for every line.
    EXPECT_EQ(ics.substr(ics.size() - 2), "\r\n");
    size_t at = 0;
    while (at < ics.size()) {
      const size_t end = ics.find("\r\n", at);
      ASSERT_NE(end, std::string::npos);
      const std::string line = ics.substr(at, end - at);
      // The limit of 75 counts octets without the CR LF, which find has already left out.
      EXPECT_LE(line.size(), 75u) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << "bare line feed in " << line;
      at = end + 2;
    }
  }

  // Each call starts a Python process, which is why the tests ask only once and skip before
  // reading back.
  bool HaveParser() const { return test::HavePythonModule("icalendar"); }
};

TEST(IcsTextTest, DateTimesFoldingAndEscapes) {
  // JD 2451545.0 is noon on 2000 January 1.
  EXPECT_EQ(IcsDateTime(2451545.0), "20000101T120000Z");
  // Times round to the nearest second: half a second before noon plus a little rounds up to
  // 12:00:00.
  EXPECT_EQ(IcsDateTime(2451545.0 - 0.5 / 86400.0 + 1e-9), "20000101T120000Z");  // to the nearest second
  // One tenth of a second before the midnight that starts 2000 January 1 rounds into that day.
  EXPECT_EQ(IcsDateTime(2451544.5 - 0.1 / 86400.0), "20000101T000000Z");        // rounds into the next day
  EXPECT_EQ(IcsDateTime(2299160.5), "15821015T000000Z");                        // Gregorian calendar
  // The day before the Gregorian reform comes out as the proleptic Gregorian date, not the Julian
  // date.
  EXPECT_EQ(IcsDateTime(2299159.5), "15821014T000000Z");                        // proleptic before it
  EXPECT_EQ(IcsDateTime(1721425.5), "00010101T000000Z");
  // 5373484.49 is 0.99 day after the last midnight, 85536 s, which is 23:45:36. One more half day
  // would reach the year 10000 and throws.
  EXPECT_EQ(IcsDateTime(5373484.49), "99991231T234536Z");
  EXPECT_THROW(IcsDateTime(1721425.4), EIcsRangeError);
  EXPECT_THROW(IcsDateTime(5373484.5), EIcsRangeError);

  // Comma, semicolon and backslash get a backslash; CR LF and a bare LF both become the two
  // characters "\n".
  EXPECT_EQ(IcsEscapeText("a,b;c\\d\r\ne\nf"), "a\\,b\\;c\\\\d\\ne\\nf");
  EXPECT_EQ(IcsFoldLine("SUMMARY:short"), "SUMMARY:short\r\n");
  // 75 octets stay one line; longer lines continue with a blank, never inside "é".
  const std::string exact(75, 'x');
  EXPECT_EQ(IcsFoldLine(exact), exact + "\r\n");
  std::string accents = "DESCRIPTION:";
  for (int i = 0; i < 60; ++i) accents += "é";
  // Sixty "é" are 120 bytes, which with "DESCRIPTION:" must be folded over more than one line.
  const std::string folded = IcsFoldLine(accents);
  std::string joined;
  for (const std::string& line : Split(folded, '\n')) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    EXPECT_LE(line.size() - 1, 75u);
    const std::string content = line.substr(0, line.size() - 1);
    // Continuation lines start with one blank, which is dropped so the joined text equals the
    // input.
    joined += joined.empty() ? content : content.substr(1);
    // A last byte of the form 11xxxxxx is a UTF-8 lead byte, whose following bytes would then
    // start the next line.
    EXPECT_NE(static_cast<unsigned char>(content.back()) & 0xC0, 0xC0u) << "cut after a lead byte";
  }
  EXPECT_EQ(joined, accents);
}

TEST_F(TableIcsTest, SeasonsGiveFourEventsARowInUtc) {
  // Two years of seasons give two rows with four events each, eight in all.
  InsertSeasons(2000, 2001);
  FEngine->SetTimeScale(kTimeScaleTD);
  Calculate(ttEquinoxesAndSolstices, bcSun, 2000, 2002);
  ASSERT_EQ(DataRows(), 2);
  const std::string ics = Ics();
  ExpectRfc5545Lines(ics);
  const auto events = TableIcsEvents(*FEngine);
  ASSERT_EQ(events.size(), 8u);
  // Making the table again gives the same identifiers; every event has its own.
  Calculate(ttEquinoxesAndSolstices, bcSun, 2000, 2002);
  std::set<std::string> uids;
  const auto again = TableIcsEvents(*FEngine);
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(again[i].Uid, events[i].Uid);
    uids.insert(events[i].Uid);
  }
  EXPECT_EQ(uids.size(), 8u);
  if (!HaveParser()) GTEST_SKIP() << "python3 with icalendar is missing: calendar not read back";
  const auto parsed = RoundTrip(ics);
  ASSERT_EQ(parsed.size(), 8u);
  const char* names[] = {"Spring equinox", "Summer solstice", "Autumn equinox", "Winter solstice"};
  // JDOfYear(2000) + 79.25 is 2451623.75, the 06:00 TD that the description shows.
  const double offsets[] = {79.25, 172.0, 265.5, 355.0};  // the fixture's days after January 1
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(parsed[i].Summary, names[i]);
    // TD 2000 January 1 + offset, less the table's Delta T (about 64 s in 2000).
    EXPECT_EQ(parsed[i].Start, UtcText(FDeltaT, JDOfYear(2000) + offsets[i])) << names[i];
    EXPECT_EQ(parsed[i].Uid, events[i].Uid);
  }
  // 06:00:00 TD less about 64 s of Delta T is 05:58:56 UTC.
  EXPECT_EQ(parsed[0].Start.substr(0, 16), "2000-03-20 05:58");
  // The description: the title, the table's time scale, the instant as the table shows
  // it with its UT beside it, the other columns.
  EXPECT_EQ(parsed[0].Description.rfind("Equinoxes and Solstices|Times of the table in TD|", 0), 0u)
      << parsed[0].Description;
  // The description gives the instant in TD, its JD and its UT in parentheses.
  EXPECT_NE(parsed[0].Description.find(": 2000-03-20  06:00:00 2451623.75000 (2000-03-20 05:58:"), std::string::npos)
      << parsed[0].Description;
  EXPECT_NE(parsed[0].Description.find("|Year: 2000|"), std::string::npos) << parsed[0].Description;
  // The description also lists the other columns of the row, such as the summer solstice's date
  // for the spring equinox.
  EXPECT_NE(parsed[0].Description.find("Summer solstice Date: 2000-06-21"), std::string::npos);
}

TEST_F(TableIcsTest, LunarPhasesInUniversalTime) {
  Exec("BEGIN");
  // Two lunations, each with a Type 0 and a Type 2 row, become two table rows and four events.
  const double phases[][3] = {{0, 0, 2451550.25}, {2, 0, 2451565.25}, {0, 1, 2451579.75}, {2, 1, 2451594.75}};
  for (const auto& p : phases)
    Exec("INSERT INTO Table_06 (Type, Lunation, JD, l, b, r, dJD) VALUES (?, ?, ?, ?, ?, ?, ?)",
         {std::int64_t(p[0]), std::int64_t(p[1]), p[2], 2.85e6, -2.5e4, 384400.0, 29.5});
  Exec("COMMIT");
  FEngine->SetTimeScale(kTimeScaleUT);
  Calculate(ttLunarPhases, bcMoon, 2000, 2000.5);
  ASSERT_EQ(DataRows(), 2);
  const std::string ics = Ics();
  ExpectRfc5545Lines(ics);
  if (!HaveParser()) GTEST_SKIP() << "python3 with icalendar is missing: calendar not read back";
  const auto parsed = RoundTrip(ics);
  ASSERT_EQ(parsed.size(), 4u);
  EXPECT_EQ(parsed[0].Summary, "New Moon");
  EXPECT_EQ(parsed[1].Summary, "Full Moon");
  // A UT table's instants are the events' UTC as they stand.
  EXPECT_EQ(parsed[0].Start, UtcText(FDeltaT, 2451550.25));
  EXPECT_NE(parsed[0].Description.find("Times of the table in UT"), std::string::npos) << parsed[0].Description;
  // No "TD" anywhere in a UT table's description.
  EXPECT_EQ(parsed[0].Description.find("TD"), std::string::npos) << parsed[0].Description;
}

TEST_F(TableIcsTest, EclipseAtItsGreatestPhaseInPlainWords) {
  // NASA's canon number 9546, 2017 August 21.
  Exec("INSERT INTO Table_08 (JD, deltaT, CatNo, LunaNum, SarosNum, EclType, Mag, Gamma, Latitude, "
       "Longitude, SunAlt, SunAz, PathWidth, CentralDur) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
       {2457987.2685185187, std::int64_t{70}, std::int64_t{9546}, std::int64_t{218}, std::int64_t{145},
        std::string("T"), std::int64_t{10306}, std::int64_t{4367}, std::int64_t{370}, std::int64_t{877},
        std::int64_t{64}, std::int64_t{198}, std::string("115"), std::string("02m40s")});
  FEngine->SetTimeScale(kTimeScaleTD);
  Calculate(tt5MCSE, bcMoon, 2017, 2018);
  ASSERT_EQ(DataRows(), 1);
  const std::string ics = Ics();
  ExpectRfc5545Lines(ics);
  if (!HaveParser()) GTEST_SKIP() << "python3 with icalendar is missing: calendar not read back";
  const auto parsed = RoundTrip(ics);
  ASSERT_EQ(parsed.size(), 1u);
  // The stored magnitude 10306 prints as 1.0306, and the type letter "T" as "Total solar eclipse".
  EXPECT_EQ(parsed[0].Summary, "Total solar eclipse, Saros 145, magnitude 1.0306");
  // Greatest eclipse 18:26:40 TD, 69 s of Delta T or so earlier in UTC.
  EXPECT_EQ(parsed[0].Start, UtcText(FDeltaT, 2457987.2685185187));
  // Only the first digit of the minute is compared, so the Delta T model may move the time by
  // several seconds.
  EXPECT_EQ(parsed[0].Start.substr(0, 15), "2017-08-21 18:2");
  EXPECT_NE(parsed[0].Description.find("|Saros: 145|"), std::string::npos) << parsed[0].Description;
}

TEST_F(TableIcsTest, RiseSetRowsGiveRiseCulminationAndSet) {
  TRCSRange range;
  range.YearStart = 2011;
  range.MonthStart = 1;
  range.NumMonths = 1;
  CompleteMonthRange(range);
  FEngine->SetRCSRange(range);
  Calculate(ttRCS, bcSun, 2011, 2011);
  // One month from 2011 January gives 31 rows of days and three events a day, 93 in all.
  ASSERT_EQ(DataRows(), 31);
  const std::string ics = Ics();
  ExpectRfc5545Lines(ics);
  const auto events = TableIcsEvents(*FEngine);
  ASSERT_EQ(events.size(), 93u);
  if (!HaveParser()) GTEST_SKIP() << "python3 with icalendar is missing: calendar not read back";
  const auto parsed = RoundTrip(ics);
  ASSERT_EQ(parsed.size(), 93u);
  EXPECT_EQ(parsed[0].Summary, "Rise of the Sun");
  EXPECT_EQ(parsed[1].Summary, "Culmination of the Sun");
  EXPECT_EQ(parsed[2].Summary, "Set of the Sun");
  // Berlin in January: sunrise a little after 7 UT... (07:17 UT at 52.5 N, 13.4 E).
  EXPECT_EQ(parsed[0].Start.substr(0, 13), "2011-01-01 07");
  EXPECT_NE(parsed[0].Description.find("|Observer: "), std::string::npos) << parsed[0].Description;
}

TEST_F(TableIcsTest, YearsBeforeOneAreRefused) {
  // A year before 1 is outside what IcsDateTime accepts, so writing the calendar must throw.
  InsertSeasons(-500, -500);
  FEngine->SetTimeScale(kTimeScaleTD);
  Calculate(ttEquinoxesAndSolstices, bcSun, -500, -499);
  ASSERT_EQ(DataRows(), 1);
  try {
    Ics();
    ADD_FAILURE() << "no error";
  } catch (const EIcsRangeError& e) {
    // The message names the event, its row counted from 1, and the year, and tells the user what
    // range to choose.
    EXPECT_STREQ(e.what(),
                 "iCalendar holds the years 1 to 9999 only: \"Spring equinox\" in row 1 falls in the year -500 "
                 "(Gregorian). Choose a time range within the years 1 to 9999.");
  }
}

}  // namespace
}  // namespace qv
