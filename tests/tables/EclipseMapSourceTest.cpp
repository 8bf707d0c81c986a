// The map of a catalogued eclipse found by its number or its lunation.
#include <gtest/gtest.h>

#include "eclipses/LunarEclipseFixtures.h"
#include "eclipses/SolarEclipseFixtures.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/VectorState.h"
#include "support/UpperVectorState.h"
#include "tables/CatalogueFixture.h"
#include "tables/EclipseMapSource.h"
#include "tables/EclipseRecordRows.h"

namespace qv {
namespace {

class EclipseMapSourceTest : public test::CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    const auto exec = [this](const std::string& sql, const std::vector<TSqlValue>& v) { Exec(sql, v); };
    test::InsertEclipseRecord(exec, "Table_12", test::Eclipse2017Aug21());
    test::InsertEclipseRecord(exec, "Table_12", test::Eclipse2023Oct14());
    test::InsertEclipseRecord(exec, "Table_14", test::Lunar2023Oct28());
    FWriter.Disconnect();
    FQuery.Connect(FFile);
  }
  TCatalogueQuery FQuery;
  TEphemerisContext FContext;
};

TEST_F(EclipseMapSourceTest, FindsTheRecordByNumberOrLunation) {
  const auto byNumber = EclipseMapByNumber(FQuery, 9560, false, FContext);
  ASSERT_TRUE(byNumber.has_value());
  ASSERT_TRUE(byNumber->Solar.has_value());
  EXPECT_EQ(byNumber->Map.Title, "Annular solar eclipse 2023-10-14");
  const auto byLunation = EclipseMapByLunation(FQuery, 218, false, FContext);
  ASSERT_TRUE(byLunation.has_value());
  EXPECT_EQ(byLunation->Map.CatNo, 9546);
  const auto lunar = EclipseMapByLunation(FQuery, 294, true, FContext);
  ASSERT_TRUE(lunar.has_value());
  ASSERT_TRUE(lunar->Lunar.has_value());
  EXPECT_EQ(lunar->Map.Title, "Partial lunar eclipse 2023-10-28");
  EXPECT_EQ(lunar->Map.Curves.size(), 4u);  // P1, U1, U4, P4
}

// The window asks for a map on its own thread, whose drawing code may leave the upper
// vector state in use: the map's maths must not run in it (each call into the maths
// library would pay a transition penalty). The maths leaves the state as it found it.
TEST_F(EclipseMapSourceTest, MapsAreComputedWithTheUpperVectorStateClear) {
  if (!UpperVectorStateInUse().has_value()) GTEST_SKIP() << "the processor cannot tell the vector state";
  for (const bool lunar : {false, true}) {
    test::MarkUpperVectorStateInUse();
    const auto source = lunar ? EclipseMapByLunation(FQuery, 294, true, FContext)
                              : EclipseMapByNumber(FQuery, 9560, false, FContext);
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(UpperVectorStateInUse(), false) << (lunar ? "lunar" : "solar");
  }
  ClearUpperVectorState();
}

TEST_F(EclipseMapSourceTest, NothingForAnEclipseNotCatalogued) {
  EXPECT_FALSE(EclipseMapByNumber(FQuery, 9561, false, FContext).has_value());
  EXPECT_FALSE(EclipseMapByNumber(FQuery, 9560, true, FContext).has_value());
  EXPECT_FALSE(EclipseMapByLunation(FQuery, 219, false, FContext).has_value());
}

}  // namespace
}  // namespace qv
