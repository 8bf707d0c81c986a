#include "time/DeltaTTable.h"

#include "time/DeltaTFormula.h"

namespace qv {

void ClearDeltaTTable(TDeltaTTable& table, const std::string& fileName) {
  table.NumValues = 0;
  table.IsLoaded = false;
  table.FileName = fileName;
  table.Error = dteNone;
  table.LineNumber = 0;
}

bool HasDeltaTValues(const TDeltaTTable& table) { return table.IsLoaded && table.NumValues > 0; }

bool DeltaTTableCovers(const TDeltaTTable& table, Extended jd) {
  return HasDeltaTValues(table) && jd >= table.Values[0].JD && jd <= table.Values[table.NumValues - 1].JD;
}

Extended DeltaTFromTable(const TDeltaTTable& table, Extended jd) {
  const std::int32_t n = table.NumValues;
  if (n <= 0) return DeltaTFormula(jd);
  const auto& v = table.Values;
  Extended seconds;
  if (jd <= v[0].JD) {
    seconds = v[0].DeltaT;
  } else if (jd >= v[n - 1].JD) {
    seconds = v[n - 1].DeltaT;
  } else {
    // Here v[0].JD < jd < v[n-1].JD, so the scan below stops at some i in 1..n-1.
    std::int32_t lo = 0;
    std::int32_t hi = n - 1;
    while (hi - lo > 10) {
      const std::int32_t mid = (lo + hi) / 2;
      if (jd > v[mid].JD) lo = mid;
      else hi = mid;
    }
    std::int32_t i = lo;
    while (jd > v[i].JD) ++i;
    const Extended x0 = v[i - 1].JD;
    const Extended x1 = v[i].JD;
    seconds = v[i - 1].DeltaT + (Extended{v[i].DeltaT} - v[i - 1].DeltaT) * (jd - x0) / (x1 - x0);
  }
  return seconds / 86400.0L;
}

}  // namespace qv
