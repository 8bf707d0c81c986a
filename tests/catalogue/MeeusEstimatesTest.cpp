// Meeus's true phases and node passages: the estimates the searches start from.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/LunarApsideSearch.h"
#include "catalogue/LunarPhaseSearch.h"
#include "catalogue/MeeusLunarPhases.h"

namespace qv {
namespace {

constexpr Real kMinuteInDays = 1.0 / 1440.0;  // days

TEST(MeeusLunarPhase, PublishedExample) {
  // Meeus, Example 49.a: new moon of 1977 February 18, mean phase 2443192.94102, periodic
  // terms -0.28916, planetary terms -0.00068 (left out here), JDE 2443192.65118.
  EXPECT_NEAR(MeeusLunarPhase(-283, 0), 2443192.94102 - 0.28916, 0.00005);
}

// Within ten minutes of the engine's phases at both ends of the catalogue's years and
// between: a term with a wrong sign or argument shows as an error of hours, and the search
// then takes the mean phase's five steps instead of three. Each kind of phase has its own
// terms; the quarters their correction W of opposite signs.
TEST(MeeusLunarPhase, WithinMinutesOfTheEnginesPhases) {
  TEphemerisContext ctx;
  for (const long lunation : {-61552L, -40000L, -25000L, -283L, 0L, 300L, 12300L}) {
    for (int type = 0; type < 4; ++type) {
      const Real found = FindLunarPhase(ctx, lunation, type).FJD;
      EXPECT_NEAR(MeeusLunarPhase(lunation, type), found, 10 * kMinuteInDays)
          << "lunation " << lunation << " type " << type;
    }
  }
}

TEST(MeeusLunarNode, PublishedExampleAndTheEnginesPassages) {
  // Meeus, Example 51.a: ascending node of 1987 May 23, JDE 2446938.76803.
  EXPECT_NEAR(MeeusLunarNode(-170), 2446938.76803, 0.00001);
  TEphemerisContext ctx;
  for (const long k : {-60500L, -30000L, -170L, 0L, 12500L}) {
    for (const bool descending : {false, true}) {
      EXPECT_NEAR(MeeusLunarNode(k + (descending ? 0.5 : 0.0)),
                  FindLunarNode(ctx, k, descending), 10 * kMinuteInDays)
          << "cycle " << k << (descending ? " descending" : " ascending");
    }
  }
}

}  // namespace
}  // namespace qv
