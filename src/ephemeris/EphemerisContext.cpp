#include "ephemeris/EphemerisContext.h"

#include "ephemeris/Obliquity.h"
#include "time/DeltaTModel.h"

namespace qv {

TEphemerisContext::TEphemerisContext(const TDeltaTModel& deltaT) : FDeltaT(&deltaT) {
  MeanObliquity(*this, 2451544.5);
}

TEphemerisContext::TEphemerisContext() : TEphemerisContext(BuiltInDeltaTModel()) {}

}  // namespace qv
