// The Newton iterations of least distance and contacts: exact answers for straight
// motion, a curved path with and without the second derivatives, the transit of Venus of
// 2012 against NASA, and the ways an iteration fails (missed discs, runaway, no motion).
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "TransitFixtures.h"
#include "time/DeltaTModel.h"
#include "eclipses/ContactSolver.h"
#include "eclipses/TransitElements.h"
#include "time/DeltaT.h"

namespace qv {
namespace {

constexpr Real kSecond = 1.0 / 86400.0;  // days
constexpr Real kMinute = 60.0 * kSecond;

const TNewtonSettings kHours{1e-9, 25, 1, false};

// Straight motion through (x0, y0) at t = 0 with constant rates, t in hours.
struct TStraight {
  Real x0, y0, vx, vy;
  TPlaneMotion operator()(Real t) const {
    TPlaneMotion m;
    m.x = x0 + vx * t;
    m.y = y0 + vy * t;
    m.dx = vx;
    m.dy = vy;
    return m;
  }
  Real LeastHours() const { return -(x0 * vx + y0 * vy) / (vx * vx + vy * vy); }
  Real LeastDistance() const { return std::fabs(x0 * vy - y0 * vx) / std::hypot(vx, vy); }
  // Half the time spent within the distance L of the centre.
  Real HalfChordHours(Real L) const {
    const Real d = LeastDistance();
    return std::sqrt(L * L - d * d) / std::hypot(vx, vy);
  }
};

TEST(ContactSolver, StraightMotionGivesTheExactLeastDistanceAndContacts) {
  struct Case {
    const char* name;
    TStraight path;
    Real radius;
    Real start;  // hours
  };
  const Case cases[] = {
      {"east to west, north of the centre", {1.5, 0.4, -0.55, 0.02}, 0.9, 0},
      {"south to north through the centre", {0.0, -2.0, 0.0, 0.8}, 0.5, 1},
      {"slow, far start", {30.0, -12.0, -4.0, 1.5}, 3.0, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Real t = c.start;
    TPlaneMotion last;
    ASSERT_EQ(SolveLeastDistance(c.path, kHours, t, last), nwConverged);
    EXPECT_NEAR(t, c.path.LeastHours(), 1e-12);
    EXPECT_NEAR(std::hypot(last.x, last.y), c.path.LeastDistance(), 1e-9);

    const auto radius = [&](const TPlaneMotion&, Real) { return c.radius; };
    const Real half = c.path.HalfChordHours(c.radius);
    for (const Real side : {-1.0, 1.0}) {
      Real tc = c.start;
      ASSERT_EQ(SolveContact(c.path, radius, side, kHours, tc, last), nwConverged);
      EXPECT_NEAR(tc, c.path.LeastHours() + side * half, 1e-12);
      EXPECT_NEAR(std::hypot(last.x, last.y), c.radius, 1e-9);
    }
  }
}

TEST(ContactSolver, NegativeRadiusSwapsTheSidesAndDaysAreStepsOf24Hours) {
  // An umbral cone whose vertex lies above the observer has a negative radius: side +1
  // then gives the contact before the least distance. The time runs in Julian days.
  const TStraight path{0.3, -0.1, -0.6, 0.05};
  const Real jd0 = 2457987.25;
  const auto at = [&](Real jd) { return path((jd - jd0) * 24.0); };
  const auto radius = [](const TPlaneMotion&, Real) { return Real{-0.4}; };
  // A Julian day near 2.46e6 resolves 4.7e-10 days: the tolerance must stay above that.
  const TNewtonSettings days{1e-6, 25, 24, false};
  Real before = jd0, after = jd0;
  TPlaneMotion last;
  ASSERT_EQ(SolveContact(at, radius, +1, days, before, last), nwConverged);
  ASSERT_EQ(SolveContact(at, radius, -1, days, after, last), nwConverged);
  const Real least = jd0 + path.LeastHours() / 24.0;
  const Real half = path.HalfChordHours(0.4) / 24.0;
  EXPECT_NEAR(before, least - half, 2e-9);
  EXPECT_NEAR(after, least + half, 2e-9);
}

// The path x = t - 1, y = 1 + t^2 / 10 comes closest to the origin where
// x x' + y y' = t^3 / 50 + 1.2 t - 1 = 0, t^3 + 60 t - 50 = 0 (Cardano: one real root).
// Straight steps converge on it linearly, Newton's full step quadratically.
TEST(ContactSolver, CurvedPathConvergesWithAndWithoutTheSecondDerivatives) {
  int calls = 0;
  const auto at = [&](Real t) {
    ++calls;
    TPlaneMotion m;
    m.x = t - 1;
    m.y = 1 + t * t / 10;
    m.dx = 1;
    m.dy = t / 5;
    m.ddx = 0;
    m.ddy = 0.2;
    return m;
  };
  const Real r = std::sqrt(625.0 + 8000.0);
  const Real root = std::cbrt(25 + r) + std::cbrt(25 - r);
  int callsOf[2] = {};
  for (const bool curvature : {false, true}) {
    SCOPED_TRACE(curvature ? "Newton's full step" : "straight steps");
    TNewtonSettings settings = kHours;
    settings.UseCurvature = curvature;
    Real t = -1.5;
    TPlaneMotion last;
    calls = 0;
    ASSERT_EQ(SolveLeastDistance(at, settings, t, last), nwConverged);
    EXPECT_NEAR(t, root, 1e-9);
    callsOf[curvature] = calls;
  }
  EXPECT_LT(callsOf[true], callsOf[false]);
}

// NASA (Espenak), transit of Venus 2012 June 5/6, geocentric UT: I 22:09, II 22:27,
// greatest 01:29, III 04:32, IV 04:49; least distance 554.4". The elements' own
// polynomials, the contact radius the sum or difference of the semidiameters.
TEST(ContactSolver, TransitOfVenus2012MatchesNasa) {
  TTransitElements e;
  const TDeltaTModel& deltaT = BuiltInDeltaTModel();
  e.ReadFromDataSet(test::Venus2012Jun6(), deltaT);
  struct TPlace : TPlaneMotion {};
  const auto at = [&](Real t) {
    TPlace p;
    p.x = e.X(t);
    p.y = e.Y(t);
    p.dx = e.dX(t);
    p.dy = e.dY(t);
    return p;
  };
  const auto radiusOf = [&](Real planetSign) {
    return [&e, planetSign](const TPlace&, Real t) {
      return 959.63 / e.R(t) + planetSign * e.BodySemidiameterAt1AU() / e.delta(t);
    };
  };
  const TNewtonSettings settings{0.0001, 25, 1, false};
  const auto jdUT = [&](Real t) { return deltaT.ConvertTDToUT(e.GetJD0() + (e.GetT0() + t) / 24.0); };
  const Real june5 = 2456083.5;  // 2012 June 5, 0h UT

  Real t = 0;
  TPlace last;
  ASSERT_EQ(SolveLeastDistance(at, settings, t, last), nwConverged);
  EXPECT_NEAR(jdUT(t), june5 + 1 + (1 + 29 / 60.0) / 24, kMinute);
  EXPECT_NEAR(std::hypot(last.x, last.y), 554.4, 0.5);

  struct Contact {
    Real planetSign, side, hoursFromJune5;
  };
  const Contact contacts[] = {{+1, -1, 22 + 9 / 60.0},
                              {-1, -1, 22 + 27 / 60.0},
                              {-1, +1, 24 + 4 + 32 / 60.0},
                              {+1, +1, 24 + 4 + 49 / 60.0}};
  for (const Contact& c : contacts) {
    SCOPED_TRACE(c.hoursFromJune5);
    Real tc = 0;
    ASSERT_EQ(SolveContact(at, radiusOf(c.planetSign), c.side, settings, tc, last), nwConverged);
    EXPECT_NEAR(jdUT(tc), june5 + c.hoursFromJune5 / 24, kMinute);
  }
}

TEST(ContactSolver, DiscsThatMissReportNoContactAtTheFailingStep) {
  const TStraight path{1.5, 0.4, -0.55, 0.02};  // least distance about 0.45
  const auto radius = [](const TPlaneMotion&, Real) { return Real{0.3}; };
  Real t = 0.25;
  TPlaneMotion last;
  EXPECT_EQ(SolveContact(path, radius, -1, kHours, t, last), nwNoContact);
  EXPECT_EQ(t, 0.25);  // the instant of the state where the discs failed to touch
  EXPECT_EQ(last.x, path(0.25).x);
}

// Newton's method on atan diverges from |t| > 1.39: straight steps on x = atan(t), y = 0
// are exactly those, and the place runs away to infinity and then to NaN.
TEST(ContactSolver, RunawayIterationStopsAtTheStepLimit) {
  int calls = 0;
  const auto at = [&](Real t) {
    ++calls;
    TPlaneMotion m;
    m.x = std::atan(t);
    m.dx = 1 / (1 + t * t);
    return m;
  };
  const TNewtonSettings settings{1e-9, 25, 1, false};
  Real t = 2;
  TPlaneMotion last;
  EXPECT_EQ(SolveLeastDistance(at, settings, t, last), nwStepLimit);
  EXPECT_EQ(calls, settings.StepLimit);

  calls = 0;
  t = 2;
  const auto radius = [](const TPlaneMotion&, Real) { return Real{2}; };
  const TNewtonOutcome contact = SolveContact(at, radius, 1, settings, t, last);
  EXPECT_NE(contact, nwConverged);
  EXPECT_LE(calls, settings.StepLimit);
}

TEST(ContactSolver, NoRelativeMotionFailsWithinTheStepLimit) {
  int calls = 0;
  const auto still = [&](Real) {
    ++calls;
    TPlaneMotion m;
    m.x = 0.2;
    m.y = 0.1;
    return m;
  };
  Real t = 0;
  TPlaneMotion last;
  EXPECT_EQ(SolveLeastDistance(still, kHours, t, last), nwStepLimit);
  EXPECT_EQ(calls, kHours.StepLimit);
  t = 0;
  const auto radius = [](const TPlaneMotion&, Real) { return Real{1}; };
  EXPECT_EQ(SolveContact(still, radius, 1, kHours, t, last), nwNoContact);
  EXPECT_EQ(t, 0);
}

// A correction below the tolerance on the last allowed step is still a failure: the
// limit, not the tolerance, decided the end of the loop.
TEST(ContactSolver, ConvergenceOnTheLastAllowedStepCountsAsFailure) {
  const TStraight path{1.5, 0.4, -0.55, 0.02};  // exact after one step, tau = 0 on the second
  Real t = 0;
  TPlaneMotion last;
  EXPECT_EQ(SolveLeastDistance(path, TNewtonSettings{1e-9, 2, 1, false}, t, last), nwStepLimit);
  t = 0;
  EXPECT_EQ(SolveLeastDistance(path, TNewtonSettings{1e-9, 3, 1, false}, t, last), nwConverged);
}

TEST(ContactSolver, BadSettingsAreRejected) {
  const TStraight path{1.5, 0.4, -0.55, 0.02};
  const auto radius = [](const TPlaneMotion&, Real) { return Real{0.9}; };
  const TNewtonSettings bad[] = {{0, 25, 1, false}, {1e-9, 0, 1, false}, {1e-9, 25, 0, false},
                                 {std::nan(""), 25, 1, false}};
  for (const TNewtonSettings& s : bad) {
    Real t = 0;
    TPlaneMotion last;
    EXPECT_THROW(SolveLeastDistance(path, s, t, last), std::invalid_argument);
    EXPECT_THROW(SolveContact(path, radius, 1, s, t, last), std::invalid_argument);
  }
}

}  // namespace
}  // namespace qv
