#pragma once
// Sine and cosine of an angle of any size in extended precision, with a cheap argument
// reduction.
//
// The C library reduces every long-double argument beyond pi/4 by a multiple-precision
// algorithm (Payne-Hanek) costing about a thousand instructions, while the engine's
// arguments (mean elements, explicit lunar terms, unreduced hour angles) are moderate:
// at most a few times 10^7 radians over the program's range. Removing the nearest multiple
// of pi/2 with pi/2 split into three parts (Cody & Waite, Software Manual for the
// Elementary Functions, 1980) leaves |r| <= pi/4 with an absolute error near 1e-19 rad,
// where the library evaluates its polynomial kernels directly.
#include <cmath>

#include "time/Numeric.h"

namespace qv {

// Sets s = sin x and c = cos x, x in radians. Differs from std::sin and std::cos by a few
// units in the last place of the reduced argument (about 1e-19 absolute) for |x| < 2^31 * pi/2
// (3.3e9 rad); larger arguments, infinities and NaN are handed to the library unchanged.
inline void SinCos(Extended x, Extended& s, Extended& c) {
  constexpr Extended kQuarterTurnsPerRadian = 0.63661977236758134307553505349005744814L;  // 2/pi
  // pi/2 = kP1 + kP2 + kP3: kP1 and kP2 have 32 significant bits, so q * kP1 and q * kP2
  // are exact for |q| < 2^31; kP3 carries the next 64 bits.
  constexpr Extended kP1 = 0xc90fdaa2p-31L;
  constexpr Extended kP2 = 0x85a308d3p-65L;
  constexpr Extended kP3 = 0x98cc51701b839a25p-132L;
  constexpr Extended kLimit = 2147483647.0L;  // 2^31 - 1 quarter turns

  const Extended turns = x * kQuarterTurnsPerRadian;
  if (!(std::fabs(turns) < kLimit)) {
    s = std::sin(x);
    c = std::cos(x);
    return;
  }
  const Extended q = std::rint(turns);
  const Extended r = ((x - q * kP1) - q * kP2) - q * kP3;
  const Extended sr = std::sin(r);
  const Extended cr = std::cos(r);
  switch (static_cast<long long>(q) & 3) {
    case 0: s = sr; c = cr; break;
    case 1: s = cr; c = -sr; break;
    case 2: s = -sr; c = -cr; break;
    default: s = -cr; c = sr; break;
  }
}

}  // namespace qv
