#include "ephemeris/QuadraticRoots.h"

#include <cmath>

namespace qv {

TQuadraticRoots QuadraticRoots(Extended yMinus, Extended y0, Extended yPlus) {
  TQuadraticRoots r;
  const Extended a = (yPlus + yMinus) / 2.0L - y0;
  const Extended b = (yPlus - yMinus) / 2.0L;
  if (a == 0.0L) {
    // A straight line: its one root, if any, inside the interval.
    if (b == 0.0L) return r;
    r.X1 = r.X2 = -y0 / b;
    r.Count = std::fabs(r.X1) <= 1.0L ? 1 : 0;
    return r;
  }
  r.XE = -b / (2.0L * a);
  r.YE = (a * r.XE + b) * r.XE + y0;
  const Extended d = b * b - 4.0L * a * y0;
  if (d < 0.0L) return r;
  const Extended dx = std::sqrt(d) / (2.0L * std::fabs(a));
  r.X1 = r.XE - dx;
  r.X2 = r.XE + dx;
  if (std::fabs(r.X1) <= 1.0L) ++r.Count;
  if (std::fabs(r.X2) <= 1.0L) ++r.Count;
  if (r.X1 < -1.0L) r.X1 = r.X2;
  return r;
}

}  // namespace qv
