#pragma once
// Layers of the model atmosphere used by the refraction integral.
#include "time/Numeric.h"

namespace qv {

// A troposphere with a constant temperature lapse rate up to the tropopause and an
// isothermal stratosphere above it (Hohenkerk & Sinclair 1985, NAO Technical Note 63).
struct TAtmosphereModel {
  Real HT = 11000.0;  // height of the tropopause, m
  Real HS = 80000.0;  // upper limit of the integration, m
  Real TL = 0.0065;   // temperature lapse rate in the troposphere, K/m
};

}  // namespace qv
