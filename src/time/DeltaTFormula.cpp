#include "time/DeltaTFormula.h"

#include "time/Calendars.h"

namespace qv {

Extended DeltaTFormulaSeconds(Extended year) {
  const Extended t = (year - 2000.0L) / 100.0L;
  if (year >= 948.0L) return EvaluatePolynomial(t, {25.3L, 102.0L, 102.0L});
  return EvaluatePolynomial(t, {44.1L, 497.0L, 2177.0L});
}

Extended DeltaTFormula(Extended jd) { return DeltaTFormulaSeconds(JDToEpoch(jd)) / 86400.0L; }

}  // namespace qv
