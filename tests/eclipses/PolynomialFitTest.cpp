// The least-squares polynomial fit of the element polynomials: exact polynomials come
// back from every way of solving the normal equations, the degree follows the number of
// coefficients asked for, a fit of lower degree is the least-squares one, and bad input
// is refused with the coefficients left as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "eclipses/PolynomialFit.h"

namespace qv {
namespace {

std::vector<Real> Hours(int from, int to) {
  std::vector<Real> t;
  for (int h = from; h <= to; ++h) t.push_back(h);
  return t;
}

std::vector<Real> Values(const std::vector<Real>& t, const std::vector<Real>& c) {
  std::vector<Real> y;
  for (Real ti : t) {
    Real v = 0;
    for (std::size_t i = c.size(); i-- > 0;) v = v * ti + c[i];
    y.push_back(v);
  }
  return y;
}

const char* Name(TFitSolution s) {
  switch (s) {
    case fsElimination: return "elimination";
    case fsPivotedGaussJordan: return "pivoted Gauss-Jordan";
    case fsSymmetricClosedForm: return "symmetric closed form";
  }
  return "?";
}

// Polynomials of the sizes the element polynomials have (x, y of a Besselian or transit
// fit: 4 coefficients of very different size), fitted over the hourly samples of the
// Besselian (-3..3 h) and transit (-6..6 h) fits and over an asymmetric span.
TEST(PolynomialFit, ExactPolynomialsAreRecovered) {
  struct Case {
    std::vector<Real> c;
    std::vector<Real> t;
  };
  const std::vector<Case> cases = {
      {{0.3127}, Hours(-3, 3)},
      {{-0.0129, 0.5461}, Hours(-3, 3)},
      {{22.67326875, 0.004233999549, -5.747602171e-06}, Hours(-6, 6)},
      {{20.37877418, 232.6646632, 0.01607201594, -7.971795615e-05}, Hours(-6, 6)},
      {{-0.1295, 0.5406, -2.9e-05, -8.1e-06}, Hours(-3, 3)},
      {{195.3353678, 14.99811312, -1.121864998e-06}, Hours(0, 12)},
      {{1.2, -0.5, 0.25, -0.125, 0.0625, -0.03125}, Hours(-4, 5)},
  };
  for (const TFitSolution solution : {fsElimination, fsPivotedGaussJordan, fsSymmetricClosedForm}) {
    for (const Case& c : cases) {
      const bool symmetric = c.t.front() == -c.t.back();
      if (solution == fsSymmetricClosedForm && (c.c.size() > 3 || !symmetric)) continue;
      SCOPED_TRACE(std::string(Name(solution)) + ", " + std::to_string(c.c.size()) +
                   " coefficients");
      const std::vector<Real> y = Values(c.t, c.c);
      std::vector<Real> fit(c.c.size());
      FitPolynomial(c.t, y, fit, solution);
      for (std::size_t i = 0; i < c.c.size(); ++i) {
        // Relative to the largest contribution of the term over the samples.
        const Real scale = std::max<Real>(1, std::pow(std::fabs(c.t.back()), i));
        EXPECT_NEAR(fit[i], c.c[i], 1e-12 * std::max<Real>(1, std::fabs(c.c[0])) / scale)
            << "coefficient " << i;
      }
    }
  }
}

TEST(PolynomialFit, AsManyDistinctSamplesAsCoefficientsInterpolate) {
  const std::vector<Real> t = {-1.5, 0.25, 2, 7};
  const std::vector<Real> y = {3, -1, 0.5, 4};
  for (const TFitSolution solution : {fsElimination, fsPivotedGaussJordan}) {
    SCOPED_TRACE(Name(solution));
    std::vector<Real> c(4);
    FitPolynomial(t, y, c, solution);
    const std::vector<Real> back = Values(t, c);
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(back[i], y[i], 1e-11);
  }
}

// The degree is the number of coefficients less one. Over samples of a cubic, the
// constant, the straight line and the parabola are the least-squares ones: their
// residuals are orthogonal to every power they contain. Over symmetric samples the
// constant term of the line is the mean.
TEST(PolynomialFit, LowerDegreesAreTheLeastSquaresPolynomials) {
  const std::vector<Real> symmetric = Hours(-3, 3), asymmetric = Hours(0, 12);
  const std::vector<Real> cubic = {0.7, -0.2, 0.05, 0.01};
  for (const TFitSolution solution : {fsElimination, fsPivotedGaussJordan, fsSymmetricClosedForm}) {
    for (const std::vector<Real>* t : {&symmetric, &asymmetric}) {
      if (solution == fsSymmetricClosedForm && t == &asymmetric) continue;
      SCOPED_TRACE(std::string(Name(solution)) + (t == &symmetric ? ", -3..3 h" : ", 0..12 h"));
      const std::vector<Real> y = Values(*t, cubic);
      for (const std::size_t m : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        std::vector<Real> c(m);
        FitPolynomial(*t, y, c, solution);
        const std::vector<Real> fitted = Values(*t, c);
        for (std::size_t k = 0; k < m; ++k) {
          Real dot = 0;
          for (std::size_t i = 0; i < t->size(); ++i)
            dot += (y[i] - fitted[i]) * std::pow((*t)[i], k);
          EXPECT_NEAR(dot, 0, 1e-10) << m << " coefficients, power " << k;
        }
        if (t == &symmetric && m <= 2) {
          Real mean = 0;
          for (Real v : y) mean += v / y.size();
          EXPECT_NEAR(c[0], mean, 1e-14) << m << " coefficients";
        }
      }
    }
  }
}

TEST(PolynomialFit, BadInputIsRefusedAndLeavesTheCoefficients) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<Real> t, y;
    std::size_t coefficients;
    TFitSolution solution;
  };
  const std::vector<Case> cases = {
      {"fewer points than coefficients", {-1, 0, 1}, {1, 2, 3}, 4, fsElimination},
      {"fewer distinct abscissae than coefficients", {0, 1, 1, 0}, {1, 2, 2, 1}, 3, fsPivotedGaussJordan},
      {"no points", {}, {}, 1, fsElimination},
      {"lengths differ", {-1, 0, 1}, {1, 2}, 2, fsElimination},
      {"no coefficients", {-1, 0, 1}, {1, 2, 3}, 0, fsElimination},
      {"degree above the limit", Hours(-6, 6), Hours(-6, 6), kMaxFitCoefficients + 1, fsElimination},
      {"value not a number", {-1, 0, 1}, {1, nan, 3}, 2, fsPivotedGaussJordan},
      {"abscissa infinite", {-1, 0, INFINITY}, {1, 2, 3}, 2, fsElimination},
      {"closed form beyond degree 2", Hours(-3, 3), Hours(-3, 3), 4, fsSymmetricClosedForm},
      {"closed form over asymmetric samples", Hours(-3, 4), Hours(-3, 4), 3, fsSymmetricClosedForm},
      {"closed form over unordered samples", {-1, 1, 0, -1, 1}, {1, 2, 3, 4, 5}, 2, fsSymmetricClosedForm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Real> coefficients(c.coefficients, 42.0);
    EXPECT_THROW(FitPolynomial(c.t, c.y, coefficients, c.solution), std::invalid_argument);
    for (Real v : coefficients) EXPECT_EQ(v, 42.0);
  }
}

}  // namespace
}  // namespace qv
