#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/GeneratorFixture.h"

namespace qv {
namespace {

// Ecliptic (90 deg, 0) is right ascension 90 deg and declination = the obliquity.
constexpr double kObliquity2000Deg = 23.4393;

class PhenomenaGeneratorsTest : public test::GeneratorFixture {
 protected:
  // A Table_11 row of Venus or Mercury; every longitude 90 deg, latitude 0, distance
  // 0.5 AU, magnitudes -4.5, elongations 46 deg, periods 583.9 days.
  void InferiorRow(int body, double jdSup) {
    std::vector<std::string> names = {"BODY"};
    std::vector<double> values = {static_cast<double>(body)};
    auto add = [&](const std::string& name, double v) {
      names.push_back(name);
      values.push_back(v);
    };
    const char* events[] = {"Sup", "Sup1", "Inf", "Inf1", "EE", "WE", "S1", "S2"};
    double jd = jdSup;
    for (const char* e : events) {
      add(std::string("JD") + e, jd);
      add(std::string("l") + e, 90e4);
      add(std::string("b") + e, 0.0);
      if (std::string(e) != "S1" && std::string(e) != "S2") add(std::string("r") + e, 5e6);
      jd += 20;
    }
    add("magEE", -450);
    add("magWE", -450);
    add("ElongEE", 46e4);
    add("ElongWE", 46e4);
    add("dJDSup", 583.9);
    add("dJDInf", 583.9);
    add("dJDS1", -21.25);
    add("dJDS2", 21.25);
    Insert("Table_11", names, values);
  }

  // A Table_10 row of a superior planet with instants 30 days apart.
  void SuperiorRow(int body, double jdC) {
    std::vector<std::string> names = {"BODY"};
    std::vector<double> values = {static_cast<double>(body)};
    auto add = [&](const std::string& name, double v) {
      names.push_back(name);
      values.push_back(v);
    };
    const char* events[] = {"C", "C1", "O", "O1", "S1", "S2"};
    double jd = jdC;
    for (const char* e : events) {
      add(std::string("JD") + e, jd);
      add(std::string("l") + e, 90e4);
      add(std::string("b") + e, 1e4);
      if (std::string(e).front() != 'S') add(std::string("r") + e, 2e7);
      jd += 30;
    }
    add("magO", -200);
    add("magO1", -210);
    add("dJDC", 779.9);
    add("dJDO", 780.1);
    add("dJDS1", -36.0);
    add("dJDS2", 36.0);
    Insert("Table_10", names, values);
  }

  void Insert(const std::string& table, const std::vector<std::string>& names,
              const std::vector<double>& values) {
    std::string columns, numbers;
    for (size_t i = 0; i < names.size(); ++i) {
      columns += (i ? ", " : "") + names[i];
      numbers += (i ? ", " : "") + SqlFloatText(values[i]);
    }
    Exec("INSERT INTO " + table + " (" + columns + ") VALUES (" + numbers + ")");
  }
};

TEST_F(PhenomenaGeneratorsTest, VenusInBothFrames) {
  InferiorRow(bcVenus, 2451600.0);
  InferiorRow(bcMercury, 2451610.0);
  FEngine->SetReferenceFrame(rfEcliptical);
  FEngine->SetTimeFmt(tfDate);
  CalculateJD(ttConjunctionsAndElongations, bcSun, 2451545.0, 2452000.0);  // Sun: Venus

  EXPECT_EQ(FEngine->GetBody(), bcVenus);
  ASSERT_EQ(DataRows(), 1);
  const TCellGrid& g = Grid();
  ASSERT_EQ(g.GetColCount(), 38);
  const std::vector<std::pair<int, std::string>> groups = {
      {0, "Superior conjunction"}, {5, "Furthest from Earth"}, {9, "Inferior conjunction"},
      {14, "Nearest to Earth"}, {18, "Greatest eastern elong."}, {24, "Greatest western elong."},
      {30, "First station (direct -> retrograde)"}, {34, "Second station (retrograde -> direct)"}};
  for (const auto& [col, caption] : groups) {
    EXPECT_EQ(g.GetCell(col, 0), caption);
    EXPECT_EQ(g.GetCell(col, 1), "Date / JD");
    EXPECT_EQ(g.GetAlignment(col, 2), taLeftJustify);
  }
  EXPECT_EQ(g.MergedRangeAt(23, 0)->Col, 18);
  EXPECT_EQ(g.GetCell(1, 1), "Longitude");
  EXPECT_EQ(g.GetCell(37, 1), "Latitude");
  EXPECT_EQ(g.GetCell(3, 1), "Distance [AU]");
  EXPECT_EQ(g.GetCell(13, 1), "Period");
  EXPECT_EQ(g.GetCell(22, 1), "Magnitude");
  EXPECT_EQ(g.GetCell(29, 1), "Elongation");
  EXPECT_EQ(g.GetCell(35, 1), "from con.");

  EXPECT_EQ(Column(1).GetDescription(), "Venus / Superior conjunction / Geocentric ecliptical longitude");
  EXPECT_EQ(Column(31).GetDescription(), "Venus / First station / time from inf. conjunction");
  EXPECT_EQ(Column(23).GetDescription(), "Venus / Greatest eastern elongation");
  EXPECT_EQ(Column(23).GetQuantity(), qtyElong);
  // The angle columns are defined first.
  EXPECT_EQ(FEngine->DataTable().Series(0).GetID(), 1u);
  EXPECT_EQ(FEngine->DataTable().Series(16).GetID(), 0u);

  EXPECT_EQ(Cell(0, 0), "2000-02-25  12:00");
  EXPECT_EQ(Cell(3, 0), "0.5000000");
  EXPECT_EQ(Cell(22, 0), "-4.50");
  EXPECT_EQ(Cell(31, 0), "-21d 06:00");
  EXPECT_NEAR(Value(23, 0), 46.0, 1e-9);
  EXPECT_NEAR(Value(1, 0), 90.0, 1e-9);
  EXPECT_EQ(g.GetAlignment(37, 2), taRightJustify);
  EXPECT_EQ(FEngine->TableTitle(), "Conjunctions, greatest elongations, and stations of Venus");

  FEngine->SetReferenceFrame(rfEquatorial);
  FEngine->CalculateTable();
  EXPECT_EQ(Grid().GetCell(1, 1), "Right asc.");
  EXPECT_EQ(Grid().GetCell(37, 1), "Declination");
  EXPECT_EQ(Column(1).GetDescription(), "Venus / Superior conjunction / Geocentric right ascension");
  EXPECT_EQ(Column(1).GetQuantity(), qtyRA);
  EXPECT_NEAR(Value(1, 0), 90.0, 1e-9);
  EXPECT_NEAR(Value(2, 0), kObliquity2000Deg, 1e-3);
  EXPECT_NEAR(Value(37, 0), kObliquity2000Deg, 1e-3);
}

TEST_F(PhenomenaGeneratorsTest, DecimalAnglesAndDaysAddSuffixes) {
  InferiorRow(bcMercury, 2451600.0);
  SuperiorRow(bcMars, 2451600.0);
  FEngine->SetAngleFmt(afDecimal);
  FEngine->SetTimeSpanFmt(tsfDays);
  CalculateJD(ttConjunctionsAndElongations, bcMercury, 2451545.0, 2452000.0);
  for (int col : {1, 2, 6, 7, 10, 11, 15, 16, 19, 20, 23, 25, 26, 29, 32, 33, 36, 37})
    EXPECT_EQ(Grid().GetCell(col, 1).substr(Grid().GetCell(col, 1).size() - 6), " [deg]") << col;
  for (int col : {4, 13, 31, 35})
    EXPECT_EQ(Grid().GetCell(col, 1).substr(Grid().GetCell(col, 1).size() - 4), " [d]") << col;
  EXPECT_EQ(Grid().GetCell(3, 1), "Distance [AU]");
  EXPECT_EQ(Cell(4, 0), "583.900");

  CalculateJD(ttConjunctionsAndOppositions, bcMars, 2451545.0, 2452000.0);
  for (int col : {1, 2, 6, 7, 10, 11, 16, 17, 22, 23, 26, 27})
    EXPECT_EQ(Grid().GetCell(col, 1).substr(Grid().GetCell(col, 1).size() - 6), " [deg]") << col;
  EXPECT_EQ(Grid().GetCell(6, 1), "Right asc. [deg]");
  EXPECT_EQ(Grid().GetCell(4, 1), "Period [d]");
  EXPECT_EQ(Grid().GetCell(21, 1), "from opp. [d]");
  EXPECT_EQ(Grid().GetCell(19, 1), "Magnitude");
}

TEST_F(PhenomenaGeneratorsTest, MarsHasStationsUranusNot) {
  SuperiorRow(bcMars, 2451600.0);
  SuperiorRow(bcUranus, 1342000.0);   // year -1039: before 1700
  SuperiorRow(bcUranus, 2451700.0);
  FEngine->SetReferenceFrame(rfEcliptical);
  CalculateJD(ttConjunctionsAndOppositions, bcMars, 2451545.0, 2452000.0);
  ASSERT_EQ(Grid().GetColCount(), 28);
  ASSERT_EQ(DataRows(), 1);
  EXPECT_EQ(Grid().GetCell(20, 0), "First station (direct -> retrograde)");
  EXPECT_EQ(Grid().GetCell(24, 0), "Second station (retrograde -> direct)");
  EXPECT_EQ(Grid().GetCell(9, 0), "Opposition");
  EXPECT_EQ(Grid().MergedRangeAt(14, 0)->Col, 9);
  EXPECT_EQ(Grid().GetCell(15, 0), "Nearest to Earth");
  EXPECT_EQ(Column(25).GetDescription(), "Mars / Second station / time from opposition");
  EXPECT_EQ(Column(13).GetDescription(), "Mars / Opposition / Visual magnitude");
  EXPECT_EQ(Cell(13, 0), "-2.00");
  EXPECT_EQ(Cell(19, 0), "-2.10");
  EXPECT_NEAR(Value(12, 0), 2.0, 1e-12);
  EXPECT_NEAR(Value(27, 0), 1.0, 1e-12);
  EXPECT_EQ(Grid().GetAlignment(19, 2), taRightJustify);

  CalculateJD(ttConjunctionsAndOppositions, bcUranus, JDOfYear(1500), 2452000.0);
  EXPECT_NEAR(FEngine->GetSettings().JDStart, JDOfYear(1700), 1e-6);
  ASSERT_EQ(Grid().GetColCount(), 20);
  EXPECT_EQ(FEngine->DataTable().Count(), 20);
  ASSERT_EQ(DataRows(), 1);
  EXPECT_EQ(Grid().GetAlignment(18, 2), taRightJustify);
  EXPECT_EQ(Grid().GetAlignment(19, 2), taLeftJustify);  // as the table always showed it
  EXPECT_EQ(FEngine->TableTitle(), "Conjunctions, oppositions, and stations of Uranus");

  CalculateJD(ttConjunctionsAndOppositions, bcVenus, 2451545.0, 2452000.0);  // not allowed
  EXPECT_EQ(FEngine->GetBody(), bcMars);
}

TEST_F(PhenomenaGeneratorsTest, UniversalTimeConvertsInstantsBeforeTheRotation) {
  SuperiorRow(bcJupiter, 2451600.0);
  FEngine->SetTimeScale(kTimeScaleUT);
  CalculateJD(ttConjunctionsAndOppositions, bcJupiter, 2451545.0, 2452000.0);
  ASSERT_EQ(DataRows(), 1);
  EXPECT_NEAR((2451660.0 - Value(9, 0)) * 86400, 63.8, 0.5);  // opposition, Delta T 2000
  // The rotation uses the obliquity at the converted instant.
  double ra = 90, dec = 1;
  FEngine->EclipticToEquatorialDegrees(Value(9, 0), ra, dec);
  EXPECT_DOUBLE_EQ(Value(10, 0), ra);
  EXPECT_DOUBLE_EQ(Value(11, 0), dec);
}

TEST_F(PhenomenaGeneratorsTest, EmptyRange) {
  SuperiorRow(bcSaturn, 2451600.0);
  CalculateJD(ttConjunctionsAndOppositions, bcSaturn, 2452000.0, 2452100.0);
  EXPECT_EQ(DataRows(), 0);
  EXPECT_FALSE(FEngine->GetHasData());
  EXPECT_EQ(Grid().GetColCount(), 28);
}

}  // namespace
}  // namespace qv
