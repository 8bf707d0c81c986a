/*
 * Fits a least-squares polynomial to samples by first checking the input, then either forming the
 * normal equations and solving them by plain elimination or by pivoted Gauss-Jordan, or, for
 * symmetric abscissae, using closed formulae from power sums. Work happens in a local array of
 * kMaxFitCoefficients entries, and the caller's span is written only by the final copy. Any
 * rejected input or singular pivot therefore throws before the output changes.
 */
#include "eclipses/PolynomialFit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace qv {

namespace {

// Bounds every fixed-size array here, so a fit never allocates.
constexpr std::size_t kMax = kMaxFitCoefficients;

// The normal equations A c = b of m coefficients, b in column m.
struct TNormalEquations {
  std::size_t m = 0;
  // Row i holds sum t^(i+j) in column j and sum y t^i in column m. The zero start matters because
  // NormalEquations only adds to it.
  Real a[kMax][kMax + 1] = {};
};

// Counts distinct abscissae, stopping once `enough` have been seen.
std::size_t DistinctAbscissae(std::span<const Real> t, std::size_t enough) {
  std::size_t distinct = 0;
  // The inner scan costs i comparisons per sample; stopping at `enough` keeps it short when the
  // first abscissae are distinct.
  for (std::size_t i = 0; i < t.size() && distinct < enough; ++i) {
    bool seen = false;
    for (std::size_t j = 0; j < i && !seen; ++j) seen = t[j] == t[i];
    if (!seen) ++distinct;
  }
  return distinct;
}

void Validate(std::span<const Real> t, std::span<const Real> y, std::size_t m,
              TFitSolution solution) {
  if (t.size() != y.size())
    throw std::invalid_argument("Polynomial fit: " + std::to_string(t.size()) +
                                " abscissae but " + std::to_string(y.size()) + " values.");
  if (m == 0 || m > kMax)
    throw std::invalid_argument("Polynomial fit: " + std::to_string(m) +
                                " coefficients asked for (1.." + std::to_string(kMax) + ").");
  for (std::size_t i = 0; i < t.size(); ++i)
    if (!std::isfinite(t[i]) || !std::isfinite(y[i]))
      throw std::invalid_argument("Polynomial fit: sample " + std::to_string(i) +
                                  " is not a finite number.");
  // The second, unbounded count only feeds the message.
  if (DistinctAbscissae(t, m) < m)
    throw std::invalid_argument("Polynomial fit: " + std::to_string(m) +
                                " coefficients need as many distinct abscissae; " +
                                std::to_string(DistinctAbscissae(t, t.size())) + " given.");
  if (solution == fsSymmetricClosedForm) {
    if (m > 3)
      throw std::invalid_argument(
          "Polynomial fit: the symmetric closed form takes at most 3 coefficients.");
    const std::size_t n = t.size();
    // For t = {-2, -1, 0, 1, 2}, each t[i] equals -t[4-i] and none falls below its predecessor, so
    // the check passes.
    for (std::size_t i = 0; i < n; ++i)
      if (t[i] != -t[n - 1 - i] || (i > 0 && t[i] < t[i - 1]))
        throw std::invalid_argument(
            "Polynomial fit: the symmetric closed form needs abscissae in ascending order "
            "and symmetric about zero.");
  }
}

TNormalEquations NormalEquations(std::span<const Real> t, std::span<const Real> y,
                                 std::size_t m) {
  TNormalEquations ne;
  ne.m = m;
  for (std::size_t k = 0; k < t.size(); ++k) {
    Real powers[2 * kMax - 1];
    Real p = 1;
    // Builds t^0 up to t^(2m-2), the highest power the matrix needs. For m = 3 that is 1, t, t^2,
    // t^3, t^4.
    for (std::size_t i = 0; i < 2 * m - 1; ++i, p *= t[k]) powers[i] = p;
    for (std::size_t i = 0; i < m; ++i) {
      for (std::size_t j = 0; j < m; ++j) ne.a[i][j] += powers[i + j];
      ne.a[i][m] += y[k] * powers[i];
    }
  }
  return ne;
}

void RequirePivot(Real pivot) {
  // Rejects zero as well as infinite or NaN pivots; NaN fails isfinite.
  if (!(pivot != 0) || !std::isfinite(pivot))
    throw std::invalid_argument("Polynomial fit: the normal equations are singular.");
}

void SolveByElimination(TNormalEquations& ne, Real* c) {
  auto& a = ne.a;
  const std::size_t m = ne.m;
  for (std::size_t p = 0; p < m; ++p) {
    RequirePivot(a[p][p]);
    for (std::size_t r = p + 1; r < m; ++r) {
      const Real f = a[r][p] / a[p][p];
      for (std::size_t col = p; col <= m; ++col) a[r][col] -= f * a[p][col];
    }
  }
  // `r-- > 0` runs r from m-1 down to 0 without wrapping the unsigned counter.
  for (std::size_t r = m; r-- > 0;) {
    Real s = a[r][m];
    for (std::size_t col = r + 1; col < m; ++col) s -= a[r][col] * c[col];
    c[r] = s / a[r][r];
  }
}

void SolveByPivotedGaussJordan(TNormalEquations& ne, Real* c) {
  auto& a = ne.a;
  const std::size_t m = ne.m;
  for (std::size_t col = 0; col < m; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < m; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    // Column m is swapped too, so the right-hand side stays with its row.
    for (std::size_t j = 0; j <= m; ++j) std::swap(a[col][j], a[pivot][j]);
    RequirePivot(a[col][col]);
    // Clears the column above the pivot as well as below, leaving a diagonal matrix. That is why
    // each coefficient is one division afterwards.
    for (std::size_t r = 0; r < m; ++r) {
      if (r == col) continue;
      const Real f = a[r][col] / a[col][col];
      for (std::size_t j = col; j <= m; ++j) a[r][j] -= f * a[col][j];
    }
  }
  for (std::size_t i = 0; i < m; ++i) c[i] = a[i][m] / a[i][i];
}

// With sum t = sum t^3 = 0 the slope stands alone and the constant and quadratic terms
// share a 2 x 2 system: [n t2; t2 t4] [c0 c2] = [s0 s2].
void SolveSymmetric(std::span<const Real> t, std::span<const Real> y, std::size_t m, Real* c) {
  Real s0 = 0, s1 = 0, s2 = 0, t2 = 0, t4 = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const Real ti = t[i];
    s0 += y[i];
    s1 += y[i] * ti;
    s2 += y[i] * ti * ti;
    t2 += ti * ti;
    t4 += ti * ti * ti * ti;
  }
  const Real n = static_cast<Real>(t.size());
  // With sum t = 0, one or two coefficients need no joint solve: c0 is the mean of y and c1 is s1
  // / t2.
  if (m < 3) {
    c[0] = s0 / n;
    if (m == 2) c[1] = s1 / t2;
    return;
  }
  c[1] = s1 / t2;
  // For t = {-1, 0, 1}, n = 3, t2 = 2, t4 = 2, so det = 2. With y = {1, 0, 1}, s0 = s2 = 2, giving
  // c0 = 0 and c2 = 1, which is y = t^2.
  const Real det = n * t4 - t2 * t2;
  c[0] = (s0 * t4 - s2 * t2) / det;
  c[2] = (n * s2 - t2 * s0) / det;
}

}  // namespace

void FitPolynomial(std::span<const Real> t, std::span<const Real> y,
                   std::span<Real> coefficients, TFitSolution solution) {
  const std::size_t m = coefficients.size();
  Validate(t, y, m, solution);
  // The solvers write here; a throw from RequirePivot leaves the caller's coefficients as they
  // were.
  Real c[kMax] = {};
  if (solution == fsSymmetricClosedForm) {
    SolveSymmetric(t, y, m, c);
  } else {
    TNormalEquations ne = NormalEquations(t, y, m);
    if (solution == fsPivotedGaussJordan)
      SolveByPivotedGaussJordan(ne, c);
    else
      SolveByElimination(ne, c);
  }
  std::copy_n(c, m, coefficients.begin());
}

}  // namespace qv
