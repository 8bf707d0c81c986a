// A planet has one visual magnitude at one instant, whichever way the program shows it:
// the catalogue's phenomena tables (oppositions, greatest elongations), the rise/set
// table's "Magnitude (at 12:00)", the hand-over's magnitude model and the `position`
// command.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/CliRunSupport.h"
#include "cli/TableSession.h"
#include "ephemeris/BodyCodes.h"
#include "ephemeris/PlanetMagnitude.h"
#include "tables/DataTable.h"
#include "observer/ObserverData.h"
#include "tables/RCSTableLayout.h"
#include "time/Calendars.h"
#include "time/MonthRange.h"

namespace qv {
namespace {

using cli::test::RunCommand;
using cli::test::TRun;

// The magnitude `position` prints for a planet at a Julian day (TT or UT).
double PositionMagnitude(int body, double jd, bool tt) {
  std::ostringstream jdText;
  jdText.precision(10);
  jdText << std::fixed << jd;
  std::vector<std::string> args = {"position", "--body", std::to_string(body), "--jd", jdText.str()};
  if (tt) args.push_back("--tt");
  const TRun r = RunCommand(args);
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string key = "magnitude";
  const auto at = r.out.find(key);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no magnitude in: " << r.out;
    return NAN;
  }
  std::size_t start = r.out.find_first_of("-0123456789", at + key.size());
  return std::stod(r.out.substr(start));
}

class MagnitudeAgreement : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One folder a process: the cases may run side by side.
    FFolder = std::filesystem::temp_directory_path() / ("qv_magnitude_agreement_" + std::to_string(::getpid()));
    std::filesystem::remove_all(FFolder);
    std::filesystem::create_directories(FFolder);
    FCatalogue = FFolder / "qvt.db";
    const TRun built = RunCommand({"catalogue", "build", "--from", "2011", "--to", "2011", "--tables",
                                   "Table_10,Table_11", "--out", FCatalogue.string(), "--no-progress"});
    ASSERT_EQ(built.code, 0) << built.err;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(FFolder); }

  // A session on the small catalogue with the table of `type` for `body` over 2011.
  static std::unique_ptr<cli::TTableSession> Table(TTableType type, std::uint8_t body) {
    auto session = std::make_unique<cli::TTableSession>(FErr, true, false, FCatalogue);
    TTableEngine& engine = session->Engine();
    engine.SetTableType(type);
    engine.SetBody(body);
    engine.SetJDStart(2455562.5);  // 2011 January 1
    engine.SetJDStop(2455927.5);   // 2012 January 1
    engine.CalculateTable();
    return session;
  }

  // Pairs of (instant, magnitude) from the data table's columns.
  static std::vector<std::pair<double, double>> Pairs(TTableEngine& engine, int instantColumn,
                                                       int magnitudeColumn) {
    std::vector<std::pair<double, double>> pairs;
    const TSimpleDataSeries* when = engine.DataTable().SeriesByID(static_cast<std::uint32_t>(instantColumn));
    const TSimpleDataSeries* mag = engine.DataTable().SeriesByID(static_cast<std::uint32_t>(magnitudeColumn));
    if (!when || !mag) {
      ADD_FAILURE() << "columns " << instantColumn << ", " << magnitudeColumn << " missing";
      return pairs;
    }
    for (int i = when->GetFirstIdx(); i <= when->GetLastIdx() && i <= mag->GetLastIdx(); ++i) {
      if (when->Item(i).GetState() & 1 || mag->Item(i).GetState() & 1) continue;
      pairs.emplace_back(static_cast<double>(when->Item(i).GetValue()),
                         static_cast<double>(mag->Item(i).GetValue()));
    }
    return pairs;
  }

  static inline std::filesystem::path FFolder;
  static inline std::filesystem::path FCatalogue;
  static inline std::ostringstream FErr;
};

// Jupiter's opposition of 2011 October 29 (-2.78 in the table, -2.46 in the rise/set
// table before), Saturn's, Venus's and Mercury's elongations: the catalogue's magnitude at the opposition and at the nearest approach is the one
// `position` gives at that instant (TD).
TEST_F(MagnitudeAgreement, PhenomenaTablesAgreeWithPosition) {
  struct TCase {
    TTableType type;
    std::uint8_t body;
    int instantColumn, magnitudeColumn;
    const char* what;
  };
  const std::vector<TCase> cases = {
      {ttConjunctionsAndOppositions, bcJupiter, 9, 13, "Jupiter at opposition"},
      {ttConjunctionsAndOppositions, bcJupiter, 15, 19, "Jupiter nearest to the Earth"},
      {ttConjunctionsAndOppositions, bcSaturn, 9, 13, "Saturn at opposition"},
      {ttConjunctionsAndElongations, bcVenus, 18, 22, "Venus at greatest eastern elongation"},
      {ttConjunctionsAndElongations, bcMercury, 24, 28, "Mercury at greatest western elongation"},
  };
  for (const TCase& c : cases) {
    auto session = Table(c.type, c.body);
    const auto pairs = Pairs(session->Engine(), c.instantColumn, c.magnitudeColumn);
    ASSERT_FALSE(pairs.empty()) << c.what;
    for (const auto& [jd, magnitude] : pairs)
      EXPECT_NEAR(PositionMagnitude(c.body, jd, true), magnitude, 0.0101) << c.what << " at JD " << jd;
  }
}

// The rise/set table's magnitude at 12:00 of each day is `position`'s at that instant
// (UT), for every planet; before the table engine used the program's model, Jupiter on
// 2011 January 1 was -1.92 here against -2.18 by `position`.
TEST_F(MagnitudeAgreement, RiseSetTableAgreesWithPosition) {
  for (std::uint8_t body : {bcMercury, bcVenus, bcMars, bcJupiter, bcSaturn, bcUranus, bcNeptune, bcPluto}) {
    cli::TTableSession session(FErr, true, false, FCatalogue);
    TTableEngine& engine = session.Engine();
    engine.SetTableType(ttRCS);
    engine.SetTimeScale(kTimeScaleUT);
    TObserverData place;
    place.SetPlace("Greenwich");
    place.SetGeoLatitude(DegToRad(51.48));
    place.SetGeoLongitude(0);
    place.SetStdTimeZone(0);
    place.SetDSTs("");
    engine.SetLocation(place);
    TRCSRange range;
    range.YearStart = 2011;
    range.MonthStart = 1;
    range.NumMonths = 1;
    CompleteMonthRange(range);
    engine.SetRCSRange(range);
    engine.SetBody(body);
    engine.CalculateTable();
    int magnitudeColumn = -1;
    for (const TRCSColumn& column : RCSColumns(RCSBodyFamily(body)))
      if (column.Role == rcrMagnitude) magnitudeColumn = column.ID;
    ASSERT_GE(magnitudeColumn, 0);
    const auto pairs = Pairs(engine, 0, magnitudeColumn);
    ASSERT_EQ(pairs.size(), 31u) << int{body};
    for (std::size_t day : {std::size_t{0}, std::size_t{30}})
      EXPECT_NEAR(PositionMagnitude(body, pairs[day].first, false), pairs[day].second, 0.0101)
          << "body " << int{body} << " on day " << day + 1;
  }
}

// The hand-over tells the sibling program the model the tables use (it said 0).
TEST_F(MagnitudeAgreement, HandOverCarriesTheProgramsModel) {
  const std::string document = (FFolder / "jupiter.qtx").string();
  const TRun saved = RunCommand({"table", "--type", "oppositions", "--body", "Jupiter", "--from", "2011", "--to",
                                 "2011.99", "--format", "csv", "--catalogue", FCatalogue.string(),
                                 "--save-document", document});
  ASSERT_EQ(saved.code, 0) << saved.err;
  const std::string handed = (FFolder / "jupiter.vxx").string();
  const TRun r = RunCommand({"handover", "--document", document, "--row", "1", "--column", "9", "--out", handed,
                             "--catalogue", FCatalogue.string()});
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(handed, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<MagMode>" + std::to_string(kProgramMagnitudeModel) + "</MagMode>"), std::string::npos)
      << text.substr(0, 600);
}

}  // namespace
}  // namespace qv
