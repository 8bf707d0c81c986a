#pragma once
// Roots and extremum of the parabola through three equidistant samples.
#include "time/Numeric.h"

namespace qv {

struct TQuadraticRoots {
  int Count = 0;      // roots with |x| <= 1: 0, 1 or 2
  Real X1 = 0;    // the single root when Count = 1, else the smaller root
  Real X2 = 0;    // the larger root
  Real XE = 0;    // abscissa of the extremum
  Real YE = 0;    // value at the extremum
};

// Fits y = a x^2 + b x + c through (-1, yMinus), (0, y0), (+1, yPlus) and finds its roots
// in [-1, 1] and its extremum (Montenbruck & Pfleger, Astronomy on the Personal Computer,
// ch. 3, routine QUAD). Abscissas in units of the sample spacing, 0 at the middle sample.
// When x1 < -1 the larger root is reported as X1, so a single root is always X1.
// Three collinear samples (a = 0) give the root of the straight line, if it lies in
// [-1, 1] (XE = YE = 0 then); three equal samples give no root.
TQuadraticRoots QuadraticRoots(Real yMinus, Real y0, Real yPlus);

}  // namespace qv
