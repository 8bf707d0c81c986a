#include "tables/DataItem.h"

#include <cstdio>

namespace qv {

namespace {
const char* const kNotAvailable = "n.a.";
}

std::string GeneralFloatText(Extended v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15Lg", v);
  return buffer;
}

std::string TDataItem::FormattedText(Extended v) const {
  std::string text = GeneralFloatText(v);
  if (FOnUserFormat) FOnUserFormat(*this, v, text);
  return text;
}

std::string TDataItem::GetAsString() const {
  if (!IsAvailable()) return kNotAvailable;
  return FormattedText(FValue);
}

void TDiffDataItem::SetValue(Extended value) {
  if (FDataView == dvNormal) FValue = value;
  else FDifference = value;
}

std::string TDiffDataItem::GetMinuendAsString() const {
  if (!IsAvailable()) return kNotAvailable;
  return FormattedText(FValue);
}

std::string TDiffDataItem::GetDifferenceAsString() const {
  if (!IsAvailable()) return kNotAvailable;
  std::string text = FormattedText(FDifference);
  return FDifference > 0 ? "+" + text : text;
}

std::string TDiffDataItem::GetAsString() const {
  if (!IsAvailable()) return kNotAvailable;
  if (FDataView == dvNormal) return GetMinuendAsString() + "\r\n" + GetDifferenceAsString();
  return GetDifferenceAsString() + "\r\n" + GetMinuendAsString();
}

}  // namespace qv
