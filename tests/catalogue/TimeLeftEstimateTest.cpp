// The time left of a catalogue build in its progress window: from the rate so far, only
// once 5 % is done, and rounded to what such an estimate is worth.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalogue/TimeLeftEstimate.h"

namespace qv {
namespace {

TEST(TimeLeftEstimate, FromTheRateSoFarOnceFivePercentAreDone) {
  struct Case {
    double elapsed, done, total;
    std::optional<double> left;
  };
  const Case cases[] = {
      {0.5, 0, 100, std::nullopt},    // nothing done yet
      {1.0, 4.9, 100, std::nullopt},  // too early to tell
      {1.0, 5, 100, 19.0},            // 5 % in 1 s: 95 % in 19 s
      {10, 50, 100, 10.0},
      {30, 900, 1000, 30 / 0.9 * 0.1},  // any unit of work
      {30, 1000, 1000, 0.0},            // done
      {1, 0, 0, std::nullopt},          // no work at all
      {1, -1, 100, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.elapsed << " s, " << c.done << " of " << c.total);
    const std::optional<double> left = EstimateSecondsLeft(c.elapsed, c.done, c.total);
    ASSERT_EQ(left.has_value(), c.left.has_value());
    if (left) {
      EXPECT_NEAR(*left, *c.left, 1e-9);
    }
  }
}

TEST(TimeLeftEstimate, TextRoundedToWhatTheEstimateIsWorth) {
  const std::pair<double, std::string> cases[] = {
      {0, "A few seconds left"},          {9.9, "A few seconds left"},
      {10, "About 10 s left"},            {23, "About 25 s left"},
      {57, "About 55 s left"},            {58, "About 1 min left"},
      {64, "About 1 min left"},           {66, "About 1 min 10 s left"},
      {150, "About 2 min 30 s left"},     {594, "About 9 min 50 s left"},
      {596, "About 10 min left"},         {725, "About 12 min left"},
      {7200, "About 120 min left"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeLeftText(seconds), text) << seconds << " s";
}

}  // namespace
}  // namespace qv
