#include <gtest/gtest.h>

#include <set>

#include "catalogue/SarosSeries.h"

namespace qv {
namespace {

// Solar eclipses with their published series (NASA Five Millennium Canon).
TEST(SarosSeriesNumber, PublishedSolarEclipses) {
  struct Case {
    long lunation;
    int series;
  };
  const Case cases[] = {
      {218, 145},    // 2017 Aug 21, total (the anchor)
      {-2459, 107},  // 1801 Mar 14, partial, near the end of its series
      {-2405, 152},  // 1805 Jul 26, partial, first of its series
      {-2230, 112},  // 1819 Sep, partial, last of its series
      {-1625, 133},  // 1868 Aug 18, total, middle of its series
      {2483, 137},   // 2200 Oct, annular
      {2419, 158},   // 2195 Aug 05, total
  };
  for (const Case& c : cases)
    EXPECT_EQ(SarosSeriesNumber(c.lunation, kSolarSarosAnchor), c.series) << c.lunation;
}

// The defining steps hold over the whole canon and far beyond: 223 lunations keep the
// series, 358 lunations (one inex) give the next number.
TEST(SarosSeriesNumber, SarosAndInexStepsEverywhere) {
  for (long k = -62000; k <= 40000; k += 997) {
    const int s = SarosSeriesNumber(k, kSolarSarosAnchor);
    EXPECT_EQ(SarosSeriesNumber(k + kSarosLunations, kSolarSarosAnchor), s) << k;
    EXPECT_EQ(SarosSeriesNumber(k + kInexLunations, kSolarSarosAnchor), s + 1) << k;
  }
}

// A full moon anchor works the same way (lunar eclipses use phase 0.5).
TEST(SarosSeriesNumber, FullMoonAnchor) {
  const TSarosAnchor anchor{100, 130, 0.5};
  EXPECT_EQ(SarosSeriesNumber(100 + 5 * kSarosLunations, anchor), 130);
  EXPECT_EQ(SarosSeriesNumber(100 - 2 * kInexLunations, anchor), 128);
}

// A series of `count` members starting at lunation `first`, every 223 lunations.
TSarosSeriesIndex::TEclipsePredicate SyntheticSeries(long first, int count, int* calls) {
  return [=](long k) {
    ++*calls;
    const long j = (k - first) / kSarosLunations;
    return (k - first) % kSarosLunations == 0 && j >= 0 && j < count;
  };
}

TEST(SarosSeriesIndex, FirstLastAndMiddleMembers) {
  struct Case {
    int count;
    int middleIndex;  // 0-based member that is the middle
  };
  // Odd counts: the middle member; even counts: the later of the two middle ones.
  for (const Case& c : {Case{7, 3}, Case{6, 3}, Case{1, 0}}) {
    int calls = 0;
    const long first = 218 - 2 * kSarosLunations;
    TSarosSeriesIndex index(kSolarSarosAnchor, SyntheticSeries(first, c.count, &calls));
    for (int j = 0; j < c.count; ++j) {
      const TSarosPosition p = index.Locate(first + j * kSarosLunations);
      EXPECT_EQ(p.FSeries, 145);
      EXPECT_EQ(p.FFirst, j == 0) << c.count << " " << j;
      EXPECT_EQ(p.FLast, j == c.count - 1) << c.count << " " << j;
      EXPECT_EQ(p.FMiddle, j == c.middleIndex) << c.count << " " << j;
      EXPECT_EQ(p.FFirstLunation, first);
      EXPECT_EQ(p.FLastLunation, first + (c.count - 1) * kSarosLunations);
    }
    // The series is walked once: count + 2 probes (one beyond each end).
    EXPECT_EQ(calls, c.count + 1) << c.count;
  }
}

}  // namespace
}  // namespace qv
