#include "ephemeris/EphemerisContext.h"

#include "ephemeris/Obliquity.h"

namespace qv {

TEphemerisContext::TEphemerisContext() { MeanObliquity(*this, 2451544.5); }

}  // namespace qv
