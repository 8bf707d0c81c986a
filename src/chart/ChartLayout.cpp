/*
 * Computes chart layout values apart from drawing: axis titles, padded ranges, a tick step whose
 * labels fit, and the corner for the formula box. The functions do not depend on each other.
 * ChartTickStep first rounds the wanted step down to a round value and then enlarges it while the
 * labels would overlap. PlaceFormulaBox counts the points under the box at each of four corners,
 * all in fractions of the plot.
 */
#include "chart/ChartLayout.h"

#include <algorithm>
#include <cmath>

#include "observer/TimeShiftMode.h"

namespace qv {

namespace {

// Room between two neighbouring labels, pixels.
constexpr double kLabelGap = 12;

}  // namespace

std::string ChartXAxisTitle(std::int32_t timeScale) {
  // Any scale other than kTimeScaleUT is titled TD.
  return timeScale == kTimeScaleUT ? "Year (UT)" : "Year (TD)";
}

std::string ChartYAxisTitle(const std::string& description, const std::string& unitText) {
  const size_t slash = description.rfind(" / ");
  // Only the text after the last " / " is kept: "Moon / Distance" gives "Distance".
  const std::string name = slash == std::string::npos ? description : description.substr(slash + 3);
  if (unitText.empty()) return name;
  // An empty name leaves the unit alone.
  return name.empty() ? unitText : name + " " + unitText;
}

TAxisRange PaddedRange(const TAxisRange& range, double fraction) {
  // Min 0, Max 100 with the default 0.04 gives a pad of 4 and the range -4..104.
  const double pad = (range.Max - range.Min) * fraction;
  return {range.Min - pad, range.Max + pad};
}

double ChartTickStep(double span, int minTicks, double axisPixels, double labelPixels) {
  // A zero, negative, NaN or infinite span gives step 1.
  if (!(span > 0) || !std::isfinite(span)) return 1;
  // At most as many labels as fit side by side.
  const double fitting = std::max(1.0, std::floor(axisPixels / (labelPixels + kLabelGap)));
  // A minTicks below 1 counts as 1.
  const double ticks = std::min(static_cast<double>(std::max(1, minTicks)), fitting);
  const double raw = span / ticks;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = 10 * power;
  for (double m : {5.0, 2.0, 1.0})
    if (m * power <= raw) {
      step = m * power;
      break;
    }
  // Rounding down may leave more labels than fit: the next round step up.
  while (span / step + 1 > fitting + 1e-9 && span / step > 1) {
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    step *= mantissa < 1.5 ? 2 : mantissa < 3 ? 2.5 : 2;
  }
  return step;
}

TFormulaPlace PlaceFormulaBox(const std::vector<double>& x, const std::vector<double>& y, double boxWidth,
                              double boxHeight, double margin) {
  TFormulaPlace best;
  // -1 marks that no corner has been tried yet, so the first corner is always taken.
  best.Covered = -1;
  for (TFormulaCorner corner : {fcUpperLeft, fcUpperRight, fcLowerLeft, fcLowerRight}) {
    const bool left = corner == fcUpperLeft || corner == fcLowerLeft;
    const bool upper = corner == fcUpperLeft || corner == fcUpperRight;
    const double x0 = left ? margin : 1 - margin - boxWidth;
    // y points up, so the upper corners start at 1 - margin - boxHeight.
    const double y0 = upper ? 1 - margin - boxHeight : margin;
    int covered = 0;
    for (size_t i = 0; i < std::min(x.size(), y.size()); ++i)
      if (x[i] >= x0 && x[i] <= x0 + boxWidth && y[i] >= y0 && y[i] <= y0 + boxHeight) ++covered;
    // Strict < keeps the first corner among equal counts.
    if (best.Covered < 0 || covered < best.Covered) best = {corner, covered};
  }
  return best;
}

}  // namespace qv
