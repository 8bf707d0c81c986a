#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/RegressionFit.h"

namespace qv {
namespace {

TEST(RegressionFitTest, SmallCasesSolvedByHand) {
  struct Case {
    std::vector<double> t, y;
    int order;
    int fitted;
    double a0, a1, a2;
  };
  const Case cases[] = {
      {{5}, {7.25}, 0, 0, 7.25, 0, 0},                         // one row: its value is the mean
      {{0, 1, 2, 3}, {1, 3, 2, 5}, 0, 0, 2.75, 0, 0},          // mean
      {{0, 1, 2, 3}, {1, 3, 2, 5}, 1, 1, 1.1, 1.1, 0},         // Sxy = 5.5, Sxx = 5
      {{-1, 0, 1, 2}, {3, 1, 1, 3}, 2, 2, 1.0, -1.0, 1.0},     // y = 1 - t + t^2 exactly
      {{-2, -1, 0, 1, 2}, {4, 1, 0, 1, 5}, 2, 2, -3.0 / 35, 0.2, 8.0 / 7},  // 14 A2 = 16
      {{4, 4, 4}, {1, 2, 6}, 1, 0, 3, 0, 0},                   // one distinct instant: the mean
      {{4, 4, 4}, {1, 2, 6}, 2, 0, 3, 0, 0},
      {{1, 3, 1, 3}, {2, 6, 4, 8}, 2, 1, 1, 2, 0},             // two distinct instants: the line
  };
  for (const Case& c : cases) {
    const TPolynomialFit fit = FitPolynomial(c.t, c.y, c.order);
    SCOPED_TRACE(testing::Message() << "order " << c.order << ", " << c.t.size() << " points");
    EXPECT_TRUE(fit.Valid);
    EXPECT_EQ(fit.Order, c.order);
    EXPECT_EQ(fit.FittedOrder, c.fitted);
    EXPECT_NEAR(static_cast<double>(fit.A0), c.a0, 1e-13);
    EXPECT_NEAR(static_cast<double>(fit.A1), c.a1, 1e-13);
    EXPECT_NEAR(static_cast<double>(fit.A2), c.a2, 1e-13);
  }
}

TEST(RegressionFitTest, NoPointsIsNotValid) {
  const TPolynomialFit fit = FitPolynomial({}, {}, 2);
  EXPECT_FALSE(fit.Valid);
  EXPECT_EQ(fit.A0, 0);
}

// A parabola over 5000 years with T in days from J0000 (T up to 1.1e6, T^2 up to 1e12):
// the normal equations in T have a condition number near 1e20 and lose every digit in
// double precision. The data are p(T) plus a residual orthogonal to 1, T and T^2
// (r = c^3 - (sum c^4 / sum c^2) c for c = T - mean, odd and orthogonal to c), so the
// least-squares answer is p itself whatever the size of the residual.
TEST(RegressionFitTest, ParabolaOverFiveMillenniaInDaysKeepsTwelveDigits) {
  const double a0 = 385000.25, a1 = -0.0123456789, a2 = 3.21e-9;
  const int n = 20001;
  const long double first = 625673.5L - 1721057.5L, last = 2816787.5L - 1721057.5L;
  std::vector<double> t(n), y(n);
  long double mean = 0;
  for (int i = 0; i < n; ++i) {
    t[static_cast<size_t>(i)] = static_cast<double>(first + (last - first) * i / (n - 1));
    mean += t[static_cast<size_t>(i)];
  }
  mean /= n;
  long double s2 = 0, s4 = 0;
  for (double v : t) {
    const long double c = v - mean;
    s2 += c * c;
    s4 += c * c * c * c;
  }
  for (int i = 0; i < n; ++i) {
    const long double T = t[static_cast<size_t>(i)], c = T - mean;
    const long double residual = (c * c * c - s4 / s2 * c) * 1e-13L;  // up to ~10 km
    y[static_cast<size_t>(i)] = static_cast<double>(a0 + a1 * T + a2 * T * T + residual);
  }
  const TPolynomialFit fit = FitPolynomial(t, y, 2);
  // Rounding y to double (1e-11 relative) bounds what any method can keep.
  EXPECT_NEAR(static_cast<double>(fit.A2) / a2, 1.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(fit.A1) / a1, 1.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(fit.A0) / a0, 1.0, 1e-12);
}

// The same fit in the unit the dialog offers (Julian centuries from J2000) through a
// different route: the fitted curve, not the coefficients, must agree.
TEST(RegressionFitTest, CurveDoesNotDependOnEpochAndUnit) {
  std::vector<double> jd, y;
  for (int i = 0; i < 3000; ++i) {
    jd.push_back(625673.5 + i * 730.0);
    y.push_back(std::sin(i * 0.37) * 20000 + 380000 + i * 0.5);
  }
  auto fitIn = [&](double epoch, double unit) {
    std::vector<double> t;
    for (double v : jd) t.push_back((v - epoch) / unit);
    return FitPolynomial(t, y, 2);
  };
  const TPolynomialFit days = fitIn(1721057.5, 1);
  const TPolynomialFit centuries = fitIn(2451544.5, 36525);
  for (double probe : {625673.5, 1721057.5, 2451544.5, 2816787.5}) {
    const long double td = probe - 1721057.5L, tc = (probe - 2451544.5L) / 36525;
    const long double vd = days.A0 + days.A1 * td + days.A2 * td * td;
    const long double vc = centuries.A0 + centuries.A1 * tc + centuries.A2 * tc * tc;
    EXPECT_NEAR(static_cast<double>(vd), static_cast<double>(vc), 1e-6) << probe;
  }
}

}  // namespace
}  // namespace qv
