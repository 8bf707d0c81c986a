// The table of the 88 constellations and its lookup.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "time/Constellations.h"

namespace qv {
namespace {

TEST(Constellations, TablesAreCompleteAndEveryEntryFindsItsIndex) {
  std::set<std::string> abbreviations;
  for (std::int32_t i = 1; i <= ConstellationCount; ++i) {
    ASSERT_NE(ConstellationAbbreviations[i], nullptr) << i;
    ASSERT_NE(ConstellationNames[i], nullptr) << i;
    ASSERT_NE(ConstellationGenitives[i], nullptr) << i;
    EXPECT_EQ(std::strlen(ConstellationAbbreviations[i]), 3u) << i;
    abbreviations.insert(ConstellationAbbreviations[i]);
    EXPECT_EQ(ConstellationIndex(ConstellationAbbreviations[i]), i);
    EXPECT_EQ(ConstellationIndex(ConstellationNames[i]), i);
    EXPECT_EQ(ConstellationIndex(ConstellationGenitives[i]), i);
  }
  EXPECT_EQ(abbreviations.size(), 88u);
  EXPECT_STREQ(ConstellationAbbreviations[0], "");
  EXPECT_STREQ(ConstellationNames[0], "");
}

TEST(Constellations, TellingRows) {
  const struct {
    int index;
    const char* abbreviation;
    const char* name;
    const char* genitive;
  } rows[] = {
      {1, "And", "Andromeda", "Andromedae"},
      {9, "Boo", "Bootes", "Bootis"},
      {11, "Cam", "Camelopardalis", "Camelopardalis"},
      {13, "CVn", "Canes Venatici", "Canum Venaticorum"},
      {60, "Ori", "Orion", "Orionis"},
      {67, "PsA", "Piscis Austrinus", "Piscis Austrini"},
      {68, "Pup", "Puppis", "Puppis"},
      {71, "Sge", "Sagitta", "Sagitta"},
      {76, "Ser", "Serpens", "Serpentis"},
      {81, "TrA", "Triangulum Australe", "Trianguli Australis"},
      {88, "Vul", "Vulpecula", "Vulpeculae"},
  };
  for (const auto& r : rows) {
    EXPECT_STREQ(ConstellationAbbreviations[r.index], r.abbreviation);
    EXPECT_STREQ(ConstellationNames[r.index], r.name);
    EXPECT_STREQ(ConstellationGenitives[r.index], r.genitive);
  }
}

TEST(Constellations, LookupIgnoresCase) {
  EXPECT_EQ(ConstellationIndex("ORI"), 60);
  EXPECT_EQ(ConstellationIndex("orion"), 60);
  EXPECT_EQ(ConstellationIndex("Orionis"), 60);
  EXPECT_EQ(ConstellationIndex("canes venatici"), 13);
  EXPECT_EQ(ConstellationIndex("Sagittae"), 0);
  EXPECT_EQ(ConstellationIndex(""), 0);
  EXPECT_EQ(ConstellationIndex("Or"), 0);
}

TEST(Constellations, CellTextOfAStoredIndex) {
  EXPECT_EQ(ConstellationCellText(60.0), "Ori");
  EXPECT_EQ(ConstellationCellText(59.6), "Ori");
  EXPECT_EQ(ConstellationCellText(88.0), "Vul");
  EXPECT_EQ(ConstellationCellText(0.0), "");
  EXPECT_EQ(ConstellationCellText(88.6), "");
  EXPECT_EQ(ConstellationCellText(-3.0), "");
}

}  // namespace
}  // namespace qv
