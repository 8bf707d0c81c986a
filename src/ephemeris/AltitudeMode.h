#pragma once
// Which altitude counts as rising and setting in the rise/culmination/set search.
#include <cstdint>

namespace qv {

enum TAltitudeMode : std::uint8_t {
  amHorizon = 0,      // geometric horizon, refraction from the observer's refraction table
  amHorizonDip = 1,   // sea horizon lowered by the dip for the observer's height
  amCriticalAlt = 2,  // a critical apparent altitude chosen by the user
  // The almanacs' convention: the upper limb with the true semidiameter of the date
  // (parallax included) 34' below a level horizon at the observer, at any height (the
  // height changes the topocentric place only; amHorizonDip is the sea horizon).
  amAlmanac = 3,
};

inline constexpr TAltitudeMode kLastAltitudeMode = amAlmanac;

}  // namespace qv
