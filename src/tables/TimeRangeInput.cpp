#include "tables/TimeRangeInput.h"

#include <algorithm>
#include <utility>

#include "time/NumberText.h"

namespace qv {

double ReadTimeRangeField(const std::string& text, TDate& date) {
  const std::string trimmed = TrimText(text);
  Extended jd = 0;
  bool isNumber = true;
  Extended epoch = 0;
  try {
    epoch = ReadDecimal(trimmed);
  } catch (const EConvertError&) {
    isNumber = false;
  }
  if (isNumber) {
    if (epoch < -3000 || epoch > 3000)
      throw EConvertError("Date out of allowed range (-3000 .. 3000).");
    jd = EpochToJD(epoch);
  } else {
    date.SetAsString(text);
    jd = date.GetJD();
  }
  // -3000 lies a year before the first allowed day; the field takes the bound.
  return static_cast<double>(std::clamp(jd, MinJD, MaxJD));
}

std::string TimeRangeFieldText(double jd) { return FormatFixed(JDToEpoch(jd), 3); }

void OrderTimeRange(double& start, double& stop) {
  if (start > stop) std::swap(start, stop);
}

}  // namespace qv
