#pragma once
// The filter of the eclipse tables: Saros series, eclipse types and a lower
// magnitude limit. The canons apply it in their SQL text, the local eclipse tables
// after computing each eclipse.
#include <array>
#include <string>

namespace qv {

struct TEclipseFilterInfo {
  bool IsFiltered = false;
  // Comma-separated Saros numbers, normalised ("130,131"); empty for all series.
  std::string Saros;
  // Lower magnitude limit; -10 = none.
  double Magnitude = -10.0;
  // Selected eclipse types by position in the filter dialog's list.
  std::array<bool, 4> EclipseTypes = {true, true, true, true};

  bool operator==(const TEclipseFilterInfo&) const = default;
};

}  // namespace qv
