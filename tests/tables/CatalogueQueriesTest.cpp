#include <gtest/gtest.h>

#include "tables/CatalogueFixture.h"
#include "tables/CatalogueQueries.h"
#include "time/Calendars.h"

namespace qv {
namespace {

double JDOfYear(double year) { return static_cast<double>(EpochToJD(year)); }

TEST(CatalogueQueries, ShapesOfTheRangeQueries) {
  TCatalogueQuery q;
  BuildSeasonsQuery(q, JDOfYear(1900.0), JDOfYear(1999.999));
  EXPECT_EQ(q.GetSQL(),
            "SELECT * FROM Table_05 WHERE (\n(YEAR >= 1900) AND\n(YEAR <= 2000))\nORDER BY YEAR");
  BuildSeasonsQuery(q, JDOfYear(1999.6), JDOfYear(2001.4));
  EXPECT_EQ(q.GetSQL(),
            "SELECT * FROM Table_05 WHERE (\n(YEAR >= 2000) AND\n(YEAR <= 2001))\nORDER BY YEAR");
  BuildApsidesQuery(q, 2415020.5, 9);
  EXPECT_EQ(q.GetSQL(),
            "SELECT * FROM Table_04 WHERE (\n(JD >= 2415020.5) AND\n(BODY = 9))\nORDER BY JD");
  BuildPhenomenaQuery(q, true, 2415020.5, 2451545, 1);
  EXPECT_EQ(q.GetSQL(), "SELECT * FROM Table_11 WHERE (\n(JDSup >= 2415020.5) AND\n"
                        "(JDSup <= 2451545) AND\n(BODY = 1))\nORDER BY JDSup");
  BuildTransitQuery(q, 2415020.5, 2451545, 0);
  EXPECT_EQ(q.GetSQL(), "SELECT * FROM Table_13 WHERE (\n(JD0 >= 2415020.5) AND\n"
                        "(JD0 <= 2451545) AND\n(BODY = 0))\nORDER BY JD0");
  TEclipseFilterInfo filter;
  filter.Saros = "130";  // ignored while the filter is off
  BuildBesselianQuery(q, filter, 2415020.5, 2451545);
  EXPECT_EQ(q.GetSQL(), "SELECT * FROM Table_12 WHERE (\n(JDE >= 2415020.5) AND\n"
                        "(JDE <= 2451545))\nORDER BY JDE");
  filter.IsFiltered = true;
  BuildLunarEclipseQuery(q, filter, 2415020.5, 2451545);
  EXPECT_EQ(q.GetSQL(), "SELECT * FROM Table_14 WHERE (\n(SAROSNUM IN (?)) AND\n"
                        "(JD0 >= 2415020.5) AND\n(JD0 <= 2451545))\nORDER BY JD0");
}

TEST(CatalogueQueries, CanonFilterClauses) {
  TCatalogueQuery q;
  TEclipseFilterInfo filter;
  filter.IsFiltered = true;
  filter.EclipseTypes = {false, true, true, false};
  filter.Magnitude = 0.95;
  filter.Saros = "120,130";
  BuildCanonQuery(q, true, filter, 2451544.5, 2455197.5);
  EXPECT_EQ(q.GetSQL(),
            "SELECT * FROM Table_08 WHERE (\n(\n(ECLTYPE LIKE 'T%') OR\n(ECLTYPE LIKE 'A%') OR\n"
            "(ECLTYPE LIKE 'X%')) AND\n(MAG >= 9500) AND\n(SAROSNUM IN (?,?)) AND\n"
            "(JD >= 2451544.5) AND\n(JD <= 2455197.5))\nORDER BY JD");
  filter.EclipseTypes = {true, false, false, true};
  filter.Magnitude = -10;
  filter.Saros.clear();
  BuildCanonQuery(q, false, filter, 2451544.5, 2455197.5);
  EXPECT_EQ(q.GetSQL(),
            "SELECT * FROM Table_09 WHERE (\n(\n(ECLTYPE LIKE 'N%') OR\n(ECLTYPE LIKE 'X%')) AND\n"
            "(JD >= 2451544.5) AND\n(JD <= 2455197.5))\nORDER BY JD");
  // A limit far beyond any eclipse finds none instead of overflowing the stored units.
  filter.Magnitude = 1e15;
  BuildCanonQuery(q, true, filter, 2451544.5, 2455197.5);
  EXPECT_NE(q.GetSQL().find("(MAG >= 100000)"), std::string::npos) << q.GetSQL();
}

class CanonQueryTest : public test::CatalogueFixture {};

TEST_F(CanonQueryTest, FilterSelectsTypesMagnitudeAndSaros) {
  const char* insert = "INSERT INTO Table_08 (JD, CatNo, SarosNum, EclType, Mag) VALUES (?, ?, ?, ?, ?)";
  Exec(insert, {2451600.5, std::int64_t{1}, std::int64_t{120}, std::string("T"), std::int64_t{10300}});
  Exec(insert, {2451700.5, std::int64_t{2}, std::int64_t{130}, std::string("Pb"), std::int64_t{2000}});
  Exec(insert, {2451800.5, std::int64_t{3}, std::int64_t{130}, std::string("An"), std::int64_t{9700}});
  Exec(insert, {2451900.5, std::int64_t{4}, std::int64_t{140}, std::string("Hm"), std::int64_t{10010}});
  TCatalogueQuery q;
  q.Connect(FFile);
  auto catNos = [&q] {
    std::vector<int> result;
    for (q.Open(); !q.Eof(); q.Next()) result.push_back(q.FieldAsInteger("CatNo"));
    return result;
  };
  TEclipseFilterInfo filter;
  BuildCanonQuery(q, true, filter, 2451544.5, 2455197.5);
  EXPECT_EQ(catNos(), (std::vector<int>{1, 2, 3, 4}));
  filter.IsFiltered = true;
  filter.EclipseTypes = {false, true, true, true};
  filter.Magnitude = 0.97;
  BuildCanonQuery(q, true, filter, 2451544.5, 2455197.5);
  EXPECT_EQ(catNos(), (std::vector<int>{1, 3, 4}));
  filter.Saros = "130,140";
  BuildCanonQuery(q, true, filter, 2451544.5, 2455197.5);
  EXPECT_EQ(catNos(), (std::vector<int>{3, 4}));
  filter.EclipseTypes = {false, false, false, false};
  BuildCanonQuery(q, true, filter, 2451544.5, 2455197.5);
  EXPECT_TRUE(catNos().empty());
  // A Saros text from a document that is no list of integers is refused, not run.
  filter.Saros = "130)) OR ((1=1";
  EXPECT_THROW(BuildCanonQuery(q, true, filter, 2451544.5, 2455197.5), ECatalogueError);
}

}  // namespace
}  // namespace qv
