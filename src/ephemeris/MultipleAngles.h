#pragma once
// Sines and cosines of the multiples of an angle by the angle-addition recurrence.
#include <cmath>

#include "ephemeris/SinCos.h"
#include "time/Numeric.h"

namespace qv {

// Fills s[k - 1] = sin(k a) and c[k - 1] = cos(k a) for k = 1..n (n >= 1), calling the
// trigonometric functions once (SinCos): sin 2a = 2 sin a cos a, cos 2a = cos^2 a - sin^2 a, then
// sin(k+1)a = sin ka cos a + cos ka sin a, cos(k+1)a = cos ka cos a - sin ka sin a.
inline void TabulateMultipleAngles(Real a, int n, Real* s, Real* c) {
  Real sa, ca;
  SinCos(a, sa, ca);
  s[0] = sa;
  c[0] = ca;
  if (n < 2) return;
  s[1] = 2 * sa * ca;
  c[1] = ca * ca - sa * sa;
  for (int k = 2; k < n; ++k) {
    s[k] = s[k - 1] * ca + c[k - 1] * sa;
    c[k] = c[k - 1] * ca - s[k - 1] * sa;
  }
}

// Adds the angle k a (sine sk, cosine ck of |k| a from a table; a negative multiplier
// negates the sine) to the running angle whose sine and cosine are s, c. `first` starts
// the running angle instead of adding to it.
inline void AddMultipleAngle(int k, Real sk, Real ck, bool first, Real& s, Real& c) {
  if (k < 0) sk = -sk;
  if (first) {
    s = sk;
    c = ck;
    return;
  }
  const Real sn = s * ck + c * sk;
  c = c * ck - s * sk;
  s = sn;
}

}  // namespace qv
