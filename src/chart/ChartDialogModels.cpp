/*
 * Maps between stored chart settings and the items of the settings and regression dialogs, using
 * the header's tables of grid styles, line rows, marker kinds, epochs and units. Unknown or
 * out-of-range values fall back to a fixed item rather than failing. MarkerLook gives each kind's
 * shape, size and filling, and OfferedMarkerKind uses it to map a stored kind that the list does
 * not offer to the closest kind it does.
 */
#include "chart/ChartDialogModels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

int GridStyleItem(TGridStyle style) {
  for (std::size_t i = 0; i < kGridStyleItems.size(); ++i)
    if (kGridStyleItems[i] == style) return static_cast<int>(i);
  // Any style not in the list, gsNone included, shows item 1.
  return 1;  // "Lines"
}

TGridStyle GridStyleOfItem(int item, bool showGrid) {
  // A cleared "Show grid" wins over any item.
  if (!showGrid) return gsNone;
  // An item outside the list, such as -1 for no selection, gives gsLines.
  if (item < 0 || item >= static_cast<int>(kGridStyleItems.size())) return gsLines;
  return kGridStyleItems[static_cast<std::size_t>(item)];
}

// Any style other than psClear shows a solid row: width 5 gives row 3, width 0 gives row 1.
int LineChoiceRow(TPenStyle style, int width) { return style == psClear ? 0 : std::clamp(width, 1, 3); }

TMarkerLook MarkerLook(std::uint8_t kind) {
  // Kinds in groups: small and large outlines, filled shapes, crosses and stars.
  static constexpr TMarkerLook kLooks[30] = {
      {msDot, 1, true},          {msCross, 5, false},       {msPlus, 5, false},        {msSquare, 5, false},
      {msCircle, 5, false},      {msDiamond, 6, false},     {msTriangleUp, 6, false},  {msTriangleDown, 6, false},
      {msStar, 7, false},        {msSquare, 7, false},      {msCircle, 7, false},      {msDiamond, 8, false},
      {msTriangleUp, 8, false},  {msTriangleDown, 8, false}, {msSquare, 4, true},      {msCircle, 4, true},
      {msDiamond, 5, true},      {msTriangleUp, 5, true},   {msTriangleDown, 5, true}, {msCross, 7, false},
      {msPlus, 7, false},        {msStar, 9, false},        {msDot, 2, true},          {msSquare, 3, true},
      {msSquare, 6, true},       {msCircle, 6, true},       {msCircle, 3, true},       {msDiamond, 7, true},
      {msTriangleUp, 7, true},   {msTriangleDown, 7, true}};
  // Kinds 30 and above are drawn with kind 26's look.
  return kind < 30 ? kLooks[kind] : kLooks[26];
}

std::uint8_t OfferedMarkerKind(std::uint8_t kind) {
  if (std::find(kMarkerKinds.begin(), kMarkerKinds.end(), kind) != kMarkerKinds.end()) return kind;
  const TMarkerLook look = MarkerLook(kind);
  std::optional<std::uint8_t> best;
  int bestCost = 0;
  for (std::uint8_t offered : kMarkerKinds) {
    const TMarkerLook other = MarkerLook(offered);
    // Only kinds of the same shape compete; when none is offered, best stays empty.
    if (other.Shape != look.Shape) continue;
    // Another filling weighs more than any difference in size.
    const int cost = std::abs(other.Size - look.Size) + (other.Filled == look.Filled ? 0 : 100);
    // Strict < keeps the earliest offered kind among equal costs. Kind 23 (square, 3, filled)
    // costs 102 against kind 3, 104 against 9, 1 against 14 and 3 against 24, so it gives 14.
    if (!best || cost < bestCost) {
      best = offered;
      bestCost = cost;
    }
  }
  return best ? *best : std::uint8_t{26};
}

std::optional<int> RegressionEpochItem(double epoch) {
  for (std::size_t i = 0; i < kRegressionEpochs.size(); ++i)
    if (std::fabs(kRegressionEpochs[i].JD - epoch) <= 0.1) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> RegressionUnitItem(double unitOfTime) {
  for (std::size_t i = 0; i < kRegressionUnits.size(); ++i)
    if (std::fabs(kRegressionUnits[i].Days - unitOfTime) <= 0.01) return static_cast<int>(i);
  return std::nullopt;
}

TRegressionDialogState RegressionDialogState(bool showCurve, int degree) {
  // Epoch and unit only matter for a curve of degree above 0: a degree 0 fit is a constant that
  // does not depend on the time argument.
  return {showCurve, showCurve && degree > 0};
}

}  // namespace qv
