#include "ephemeris/QuadraticRoots.h"

#include <cmath>

namespace qv {

TQuadraticRoots QuadraticRoots(Real yMinus, Real y0, Real yPlus) {
  TQuadraticRoots r;
  const Real a = (yPlus + yMinus) / 2.0 - y0;
  const Real b = (yPlus - yMinus) / 2.0;
  if (a == 0.0) {
    // A straight line: its one root, if any, inside the interval.
    if (b == 0.0) return r;
    r.X1 = r.X2 = -y0 / b;
    r.Count = std::fabs(r.X1) <= 1.0 ? 1 : 0;
    return r;
  }
  r.XE = -b / (2.0 * a);
  r.YE = (a * r.XE + b) * r.XE + y0;
  const Real d = b * b - 4.0 * a * y0;
  if (d < 0.0) return r;
  const Real dx = std::sqrt(d) / (2.0 * std::fabs(a));
  r.X1 = r.XE - dx;
  r.X2 = r.XE + dx;
  if (std::fabs(r.X1) <= 1.0) ++r.Count;
  if (std::fabs(r.X2) <= 1.0) ++r.Count;
  if (r.X1 < -1.0) r.X1 = r.X2;
  return r;
}

}  // namespace qv
