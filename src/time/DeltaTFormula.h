#pragma once
// The two long-term parabolas of the Delta T model, used where neither the built-in
// table (from 1620) nor a loaded table file serves.
#include "time/Numeric.h"

namespace qv {

// Delta T in seconds of the parabolas, t = (year - 2000)/100:
//   year >= 948: 102 + 102 t + 25.3 t^2
//   year <  948: 2177 + 497 t + 44.1 t^2
// (Meeus, "Astronomical Algorithms", 2nd ed., ch. 10, after Stephenson's analyses of
// historical eclipses).
// year: decimal astronomical year. Any year; 87577 s at -3000, 9877 s at 0, 1612 s at 1000.
// Off by minutes from the measured series before 1600 (the telescopic era is the
// built-in table's job); the curve steps at 948 by about 300 s.
Extended DeltaTFormulaSeconds(Extended year);

// The same for a Julian day (decimal year by JDToEpoch), in days.
Extended DeltaTFormula(Extended jd);

}  // namespace qv
