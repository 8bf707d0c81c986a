#pragma once
// Extended-precision numeric helpers shared by the date routines and the ephemeris engine.
// Angles are radians unless a name says otherwise.
#include <cmath>
#include <numbers>

namespace qv {

// 80-bit extended precision on x86-64; dates and the engine compute in it.
using Extended = long double;

inline constexpr Extended kPi = std::numbers::pi_v<long double>;
inline constexpr Extended kTwoPi = 2.0L * std::numbers::pi_v<long double>;

inline constexpr Extended DegToRad(Extended deg) { return deg * (kPi / 180.0L); }
inline constexpr Extended RadToDeg(Extended rad) { return rad * (180.0L / kPi); }

// Reduces an angle to (-pi, pi].
inline Extended NormalizeSigned(Extended a) {
  Extended r = std::fmod(a, kTwoPi);
  if (r <= -kPi) r += kTwoPi;
  else if (r > kPi) r -= kTwoPi;
  return r;
}

// Reduces an angle to [0, 2 pi).
inline Extended NormalizePositive(Extended a) {
  Extended r = std::fmod(a, kTwoPi);
  if (r < 0) r += kTwoPi;
  if (r >= kTwoPi) r -= kTwoPi;  // fmod of a tiny negative value can round up to 2 pi
  return r;
}

// Horner scheme; coefficients from the highest power down: ((c[0] a + c[1]) a + c[2]) ...
template <size_t N>
inline Extended EvaluatePolynomial(Extended a, const Extended (&highestFirst)[N]) {
  Extended r = highestFirst[0];
  for (size_t i = 1; i < N; ++i) r = r * a + highestFirst[i];
  return r;
}

}  // namespace qv
