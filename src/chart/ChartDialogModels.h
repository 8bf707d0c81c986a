#pragma once
// The choices of the chart settings and regression dialogs, kept apart from the
// widgets that show them: grid styles, line samples, marker kinds, reference epochs
// and units of time, and which of them a record selects.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "tables/ChartSettings.h"

namespace qv {

// Grid style items of the "Style" list in the order shown: "Points", "Lines",
// "Lines (vertically)", "Lines (horizontally)", "Dotted lines", "Dotted lines
// (vertically)", "Dotted lines (horizontally)".
inline constexpr std::array<TGridStyle, 7> kGridStyleItems = {gsPoints,    gsLines,        gsVertLines,
                                                              gsHorizLines, gsDotLines, gsVertDotLines,
                                                              gsHorizDotLines};
inline constexpr std::array<const char*, 7> kGridStyleCaptions = {
    "Points", "Lines", "Lines (vertically)", "Lines (horizontally)", "Dotted lines", "Dotted lines (vertically)",
    "Dotted lines (horizontally)"};
// The item shown for a style: gsNone (grid hidden) shows "Lines".
int GridStyleItem(TGridStyle style);
// The style of item `item` with "Show grid" set or cleared.
TGridStyle GridStyleOfItem(int item, bool showGrid);

// Rows of the line sample box: "None" (no line, width 1), then solid lines of width
// 1, 2 and 3.
struct TLineChoice {
  TPenStyle Style;
  int Width;
};
inline constexpr std::array<TLineChoice, 4> kLineChoices = {
    TLineChoice{psClear, 1}, TLineChoice{psSolid, 1}, TLineChoice{psSolid, 2}, TLineChoice{psSolid, 3}};
// The row showing a plot's line: "None" for psClear, else the solid row of the width
// clamped to 1..3.
int LineChoiceRow(TPenStyle style, int width);

// The marker kinds offered.
inline constexpr std::array<std::uint8_t, 24> kMarkerKinds = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                              12, 14, 15, 16, 17, 19, 24, 25, 26, 27, 28, 29};

// How the chart draws a marker kind.
enum TMarkerShape { msDot, msSquare, msCircle, msDiamond, msTriangleUp, msTriangleDown, msCross, msPlus, msStar };
struct TMarkerLook {
  TMarkerShape Shape;
  int Size;     // pixels
  bool Filled;
};
TMarkerLook MarkerLook(std::uint8_t kind);
// The offered kind that shows a stored kind: the kind itself when it is offered, else
// the offered kind of the same shape and filling nearest in size (a document's default
// 23, a small filled square, gives 14), else of the same shape, else 26.
std::uint8_t OfferedMarkerKind(std::uint8_t kind);

// The regression dialog's reference epochs ("J0000" .. "J2100") and units of time.
struct TEpochChoice {
  const char* Caption;
  double JD;
};
inline constexpr std::array<TEpochChoice, 7> kRegressionEpochs = {
    TEpochChoice{"J0000", 1721057.5}, TEpochChoice{"J1000", 2086307.5}, TEpochChoice{"J1500", 2268932.5},
    TEpochChoice{"J1800", 2378496.5}, TEpochChoice{"J1900", 2415020.5}, TEpochChoice{"J2000", 2451544.5},
    TEpochChoice{"J2100", 2488069.5}};
struct TUnitChoice {
  const char* Caption;
  double Days;
};
inline constexpr std::array<TUnitChoice, 2> kRegressionUnits = {TUnitChoice{"Julian year (365.25d)", 365.25},
                                                                TUnitChoice{"Julian century (36525d)", 36525}};
// The epoch item within 0.1 day of `epoch` / the unit item within 0.01 day; none when
// no item is that close.
std::optional<int> RegressionEpochItem(double epoch);
std::optional<int> RegressionUnitItem(double unitOfTime);

// Which controls of the regression dialog are enabled.
struct TRegressionDialogState {
  bool Degree = false;  // degree list and colour, with their captions
  bool EpochAndUnit = false;
};
TRegressionDialogState RegressionDialogState(bool showCurve, int degree);

}  // namespace qv
