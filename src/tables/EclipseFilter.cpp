#include "tables/EclipseFilter.h"

#include <cstdint>

#include "time/DateErrors.h"
#include "time/NumberText.h"

namespace qv {

namespace {

// No limit: what an empty magnitude edit means, and the filter's reset value.
constexpr double kNoMagnitude = -10.0;
// Limits at or below this are not shown in the edit.
constexpr double kShownMagnitude = -3.0;

}  // namespace

bool NormalizeSarosList(const std::string& text, std::string& normalized) {
  const std::string trimmed = TrimText(text);
  if (trimmed.empty()) {
    normalized.clear();
    return true;
  }
  std::string result;
  size_t start = 0;
  while (true) {
    const size_t comma = trimmed.find(',', start);
    const std::string piece = TrimText(trimmed.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    int number = 0;
    if (!TryReadInteger(piece, number)) return false;
    result += (result.empty() ? "" : ",") + std::to_string(number);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  normalized = result;
  return true;
}

bool ReadFilterMagnitude(const std::string& text, double& magnitude) {
  const std::string trimmed = TrimText(text);
  if (trimmed.empty()) {
    magnitude = kNoMagnitude;
    return true;
  }
  try {
    magnitude = static_cast<double>(ReadDecimal(trimmed));
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

std::string FilterMagnitudeText(double magnitude) {
  return magnitude > kShownMagnitude ? FormatFixed(magnitude, 4) : "";
}

int EclipseFilterMode(TTableType type) {
  switch (type) {
    case tt5MCSE: return 0;
    case tt5MCLE: return 1;
    case ttSE: return 2;
    case ttLE: return 3;
    default: return -1;
  }
}

std::vector<std::string> EclipseFilterTypeNames(int mode) {
  switch (mode) {
    case 0: return {"partial", "total", "annular", "hybrid"};
    case 2: return {"partial", "total", "annular"};
    default: return {"penumbral", "partial", "total"};
  }
}

bool SelectEclipseFilterTypes(TEclipseFilterInfo& filter, int mode, const std::string& list) {
  const std::vector<std::string> names = EclipseFilterTypeNames(mode);
  std::array<bool, 4> selected = {false, false, false, false};
  size_t start = 0;
  while (start <= list.size()) {
    const size_t comma = list.find(',', start);
    std::string name = TrimText(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (!name.empty() && name != "none") {
      size_t i = 0;
      while (i < names.size() && names[i] != name) ++i;
      if (i == names.size()) return false;
      selected[i] = true;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  filter.EclipseTypes = selected;
  return true;
}

std::string EclipseFilterMagnitudeCaption(int mode) {
  return mode == 1 || mode == 3 ? "Mag. (umbral) >" : "Magnitude >";
}

void TEclipseFilterDlg::SetMode(int mode) {
  FMode = mode < 0 ? 0 : mode > 3 ? 3 : mode;
  FTypeNames = EclipseFilterTypeNames(FMode);
  FMagnitudeCaption = EclipseFilterMagnitudeCaption(FMode);
}

void TEclipseFilterDlg::SetEclipseFilter(const TEclipseFilterInfo& filter) {
  FFilter = filter;
  FSarosText = filter.Saros;
  FMagnitudeText = FilterMagnitudeText(filter.Magnitude);
  FTypeChecked = filter.EclipseTypes;
}

void TEclipseFilterDlg::ClickFiltered(bool checked) {
  if (!checked) FFilter = TEclipseFilterInfo{};
  FFilter.IsFiltered = checked;
}

bool TEclipseFilterDlg::ExitSaros(std::string& message) {
  std::string normalized;
  if (!NormalizeSarosList(FSarosText, normalized)) {
    message = kInvalidSarosInput + FSarosText;
    return false;
  }
  FFilter.Saros = normalized;
  FSarosText = normalized;
  return true;
}

bool TEclipseFilterDlg::ExitMagnitude(std::string& message) {
  double magnitude = FFilter.Magnitude;
  if (!ReadFilterMagnitude(FMagnitudeText, magnitude)) {
    message = kInvalidMagnitudeInput + FMagnitudeText;
    return false;
  }
  FFilter.Magnitude = magnitude;
  // An empty edit stays empty; a number is shown as it was read.
  if (!TrimText(FMagnitudeText).empty()) FMagnitudeText = FormatFixed(magnitude, 4);
  return true;
}

bool TEclipseFilterDlg::OK(std::vector<std::string>& messages) {
  messages.clear();
  std::string message;
  const bool sarosValid = ExitSaros(message);
  if (!sarosValid) messages.push_back(message);
  const bool magnitudeValid = ExitMagnitude(message);
  if (!magnitudeValid) messages.push_back(message);
  for (size_t i = 0; i < FTypeNames.size(); ++i) FFilter.EclipseTypes[i] = FTypeChecked[i];
  return sarosValid && magnitudeValid;
}

}  // namespace qv
