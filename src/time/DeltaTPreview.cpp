#include "time/DeltaTPreview.h"

#include "time/Calendars.h"
#include "time/DeltaTInternalValues.h"

namespace qv {

const std::array<TDeltaTPreviewSpan, 4>& DeltaTPreviewSpans() {
  static const std::array<TDeltaTPreviewSpan, 4> spans = {{
      {"-3000 - 3000", -3000, 3000, "delta T [h]", 0.0, 30.0, 3600.0},
      {"0 - 3000", 0, 3000, "delta T [h]", 0.0, 3.0, 3600.0},
      {"1500 - 2200", 1500, 2200, "delta T [min]", -1.0, 10.0, 60.0},
      {"1800 - 2100", 1800, 2100, "delta T [min]", -1.0, 4.0, 60.0},
  }};
  return spans;
}

const char* DeltaTPreviewLegend(TDeltaTPreviewPart part) {
  switch (part) {
    case dppTableFile: return "from delta T table file";
    case dppInternalTable: return "from internal table";
    case dppExtrapolated: return "extrapolated";
  }
  return "";
}

std::vector<TDeltaTPreviewPoint> DeltaTPreviewPoints(const TDeltaTModel& model, const TDeltaTPreviewSpan& span) {
  std::vector<TDeltaTPreviewPoint> points;
  points.reserve(static_cast<std::size_t>(span.LastYear - span.FirstYear + 1));
  for (std::int32_t year = span.FirstYear; year <= span.LastYear; ++year) {
    TDeltaTPreviewPart part = dppTableFile;
    if (model.GetUseInternalDeltaTTable() && year >= kInternalDeltaTFirstYear) {
      part = year > kObservedDeltaTLastYear ? dppExtrapolated : dppInternalTable;
    }
    const Extended seconds = model.ComputeDeltaT(EpochToJD(year)) * 86400.0L;
    points.push_back({year, static_cast<double>(seconds / span.SecondsPerUnit), part});
  }
  return points;
}

}  // namespace qv
