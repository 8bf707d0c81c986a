#pragma once
// Greenwich mean sidereal time: the one expression of the program, for the observer's
// local sidereal time, the engine's observer frames and the catalogue's hour angles.
#include "time/Numeric.h"

namespace qv {

// Greenwich mean sidereal time (IAU 1982 expression in the form of Meeus, Astronomical
// Algorithms, eq. 12.4).
//   jdUT: Julian day, UT. Returns hours, NOT reduced to 0..24 (callers take sines and
//   cosines or reduce themselves).
Real GMST(Real jdUT);

}  // namespace qv
