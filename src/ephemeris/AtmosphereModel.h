#pragma once
// Layers of the model atmosphere used by the refraction integral.
#include "time/Numeric.h"

namespace qv {

// A troposphere with a constant temperature lapse rate up to the tropopause and an
// isothermal stratosphere above it (Hohenkerk & Sinclair 1985, NAO Technical Note 63).
struct TAtmosphereModel {
  Extended HT = 11000.0L;  // height of the tropopause, m
  Extended HS = 80000.0L;  // upper limit of the integration, m
  Extended TL = 0.0065L;   // temperature lapse rate in the troposphere, K/m
};

}  // namespace qv
