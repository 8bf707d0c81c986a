#pragma once
// Data of the Delta T preview chart of the "delta T" dialog: the four selectable time
// spans with their axes, and one point per whole year coloured by the part of the model
// it comes from. Drawing is the user interface's job; this is the computation behind it.
#include <array>
#include <cstdint>
#include <vector>

#include "time/DeltaTModel.h"

namespace qv {

struct TDeltaTPreviewSpan {
  const char* Caption;      // "-3000 - 3000", ...
  std::int32_t FirstYear;   // astronomical years, both included
  std::int32_t LastYear;
  const char* AxisCaption;  // "delta T [h]" or "delta T [min]"
  double AxisMin;           // in axis units
  double AxisMax;
  double SecondsPerUnit;    // 3600 for hours, 60 for minutes
};

// The spans in the order of the selection list: "-3000 - 3000" (0..30 h),
// "0 - 3000" (0..3 h), "1500 - 2200" (-1..10 min), "1800 - 2100" (-1..4 min).
const std::array<TDeltaTPreviewSpan, 4>& DeltaTPreviewSpans();
inline constexpr std::size_t kDefaultDeltaTPreviewSpan = 1;  // "0 - 3000"

// Part of the curve, by year: with the internal table switched on, years before 1620
// are "from delta T table file", 1620..2026 "from internal table", later
// "extrapolated"; with it off the whole curve is "from delta T table file".
enum TDeltaTPreviewPart : std::int32_t {
  dppTableFile = 0,
  dppInternalTable = 1,
  dppExtrapolated = 2,
};

// Legend text of a part: "from delta T table file", "from internal table", "extrapolated".
const char* DeltaTPreviewLegend(TDeltaTPreviewPart part);

struct TDeltaTPreviewPoint {
  std::int32_t Year;
  double Value;  // Delta T in the span's axis units
  TDeltaTPreviewPart Part;
};

// One point per whole year of the span: ComputeDeltaT of EpochToJD of the year.
std::vector<TDeltaTPreviewPoint> DeltaTPreviewPoints(const TDeltaTModel& model, const TDeltaTPreviewSpan& span);

}  // namespace qv
