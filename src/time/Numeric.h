#pragma once
// Numeric types and helpers shared by the date routines and the ephemeris engine.
// Angles are radians unless a name says otherwise.
#include <cmath>
#include <concepts>
#include <cstddef>
#include <numbers>

namespace qv {

// 80-bit extended precision on x86-64: the calendar, date and time-text routines keep it so
// that instants split into days, hours, minutes and seconds round exactly as before.
using Extended = long double;

// The ephemeris engine's working type. Double carries 16 digits: a Julian date to 20
// microseconds, an angle to 1e-16 rad, far below the theories' own accuracy, and it runs on
// the vector unit instead of the x87 stack (three times faster in the series sums).
using Real = double;

inline constexpr Real kPi = std::numbers::pi;
inline constexpr Real kTwoPi = 2.0 * std::numbers::pi;
inline constexpr Extended kPiExtended = std::numbers::pi_v<long double>;

template <std::floating_point T>
inline constexpr T DegToRad(T deg) { return deg * (std::numbers::pi_v<T> / T(180)); }
template <std::floating_point T>
inline constexpr T RadToDeg(T rad) { return rad * (T(180) / std::numbers::pi_v<T>); }
// Sine and cosine of an angle in degrees (the series of the almanac formulas).
template <std::floating_point T>
inline T SinDeg(T deg) { return std::sin(DegToRad(deg)); }
template <std::floating_point T>
inline T CosDeg(T deg) { return std::cos(DegToRad(deg)); }

// Reduces an angle to (-pi, pi].
template <std::floating_point T>
inline T NormalizeSigned(T a) {
  constexpr T pi = std::numbers::pi_v<T>;
  T r = std::fmod(a, 2 * pi);
  if (r <= -pi) r += 2 * pi;
  else if (r > pi) r -= 2 * pi;
  return r;
}

// Reduces an angle to [0, 2 pi).
template <std::floating_point T>
inline T NormalizePositive(T a) {
  constexpr T twoPi = 2 * std::numbers::pi_v<T>;
  T r = std::fmod(a, twoPi);
  if (r < 0) r += twoPi;
  if (r >= twoPi) r -= twoPi;  // fmod of a tiny negative value can round up to 2 pi
  return r;
}

// Horner scheme; coefficients from the highest power down: ((c[0] a + c[1]) a + c[2]) ...
template <std::floating_point T, size_t N>
inline T EvaluatePolynomial(T a, const T (&highestFirst)[N]) {
  T r = highestFirst[0];
  for (size_t i = 1; i < N; ++i) r = r * a + highestFirst[i];
  return r;
}

}  // namespace qv
