#include "time/NumberText.h"
#include "time/YearOrDateInput.h"

namespace qv {

std::optional<Extended> ReadYearOrDate(const std::string& text, TDate& date) {
  const std::string trimmed = TrimText(text);
  if (trimmed.empty()) return std::nullopt;
  Extended epoch = 0;
  bool isNumber = true;
  try {
    epoch = ReadDecimal(trimmed);
  } catch (const EConvertError&) {
    isNumber = false;
  }
  if (isNumber) {
    if (epoch < -2999 || epoch > 3000)
      throw EConvertError("Date out of allowed range (-2999 .. 3000).");
    return EpochToJD(epoch);
  }
  date.SetAsString(text);
  return date.GetJD();
}

std::string YearOrDateEchoText(Extended jd) { return FormatFixed(JDToEpoch(jd), 4); }

}  // namespace qv
