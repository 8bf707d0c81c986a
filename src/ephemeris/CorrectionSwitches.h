#pragma once
// The engine's long-term correction state: the switches of the corrected bodies and the
// optional correction file. A member of TEphemerisContext; see LongTermCorrection.h.
#include "ephemeris/CorrectionFile.h"

namespace qv {

// One switch per corrected body; all on when the engine starts and never changed.
struct TCorrectionSwitches {
  bool FMoon = true;
  bool FMercury = true;
  bool FBarycentre = true;  // theory index 0
  bool FMars = true;
  bool FJupiter = true;
  bool FUranus = true;
  bool FNeptune = true;
  bool FPluto = true;
};

// The engine's long-term correction state (a member of TEphemerisContext).
struct TLongTermCorrections {
  TCorrectionSwitches FSwitches;
  TCorrectionFile FFile;
};

}  // namespace qv
