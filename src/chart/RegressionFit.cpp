#include "chart/RegressionFit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace qv {

namespace {

using LD = long double;

// Number of distinct values of t, stopping at `enough`.
int DistinctValues(std::span<const double> t, int enough) {
  std::vector<double> seen;
  for (double v : t) {
    if (std::find(seen.begin(), seen.end(), v) != seen.end()) continue;
    seen.push_back(v);
    if (static_cast<int>(seen.size()) >= enough) break;
  }
  return static_cast<int>(seen.size());
}

LD Dot(const std::vector<LD>& a, const std::vector<LD>& b) {
  LD sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
  return sum;
}

}  // namespace

TPolynomialFit FitPolynomial(std::span<const double> t, std::span<const double> y, int order) {
  TPolynomialFit fit;
  fit.Order = std::clamp(order, 0, 2);
  const std::size_t n = std::min(t.size(), y.size());
  if (n == 0) return fit;
  t = t.first(n);
  y = y.first(n);
  fit.Valid = true;
  fit.FittedOrder = std::min(fit.Order, DistinctValues(t, fit.Order + 1) - 1);

  LD mean = 0;
  for (double v : t) mean += v;
  mean /= static_cast<LD>(n);
  LD scale = 0;
  for (double v : t) scale = std::max(scale, std::fabs(static_cast<LD>(v) - mean));
  if (scale == 0) scale = 1;

  // Thin QR of the columns 1, u, u^2 by modified Gram-Schmidt, twice.
  const int k = fit.FittedOrder + 1;
  std::vector<std::vector<LD>> q(static_cast<std::size_t>(k), std::vector<LD>(n));
  LD r[3][3] = {};
  for (int j = 0; j < k; ++j) {
    std::vector<LD>& v = q[static_cast<std::size_t>(j)];
    for (std::size_t i = 0; i < n; ++i) v[i] = std::pow((static_cast<LD>(t[i]) - mean) / scale, j);
    for (int pass = 0; pass < 2; ++pass)
      for (int p = 0; p < j; ++p) {
        const std::vector<LD>& qp = q[static_cast<std::size_t>(p)];
        const LD c = Dot(qp, v);
        r[p][j] += c;
        for (std::size_t i = 0; i < n; ++i) v[i] -= c * qp[i];
      }
    r[j][j] = std::sqrt(Dot(v, v));
    for (LD& e : v) e /= r[j][j];
  }
  // Coefficients in u from R c = Q^T y.
  LD c[3] = {};
  std::vector<LD> yl(y.begin(), y.end());
  LD qty[3] = {};
  for (int j = 0; j < k; ++j) qty[j] = Dot(q[static_cast<std::size_t>(j)], yl);
  for (int j = k - 1; j >= 0; --j) {
    LD s = qty[j];
    for (int p = j + 1; p < k; ++p) s -= r[j][p] * c[p];
    c[j] = s / r[j][j];
  }
  // Powers of u = (T - mean) / scale written as powers of T.
  fit.A2 = c[2] / (scale * scale);
  fit.A1 = c[1] / scale - 2 * c[2] * mean / (scale * scale);
  fit.A0 = c[0] - c[1] * mean / scale + c[2] * mean * mean / (scale * scale);
  return fit;
}

}  // namespace qv
