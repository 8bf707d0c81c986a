/*
 * Tests how stored chart settings map to dialog items and back: grid styles, line style rows,
 * marker kinds and regression epoch and unit choices. It also checks what is shown for values that
 * match no item.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "chart/ChartDialogModels.h"

namespace qv {
namespace {

TEST(ChartDialogModelsTest, GridStyleItems) {
  EXPECT_EQ(GridStyleItem(gsNone), 1);  // a hidden grid shows "Lines"
  // Items 0..6 round-trip when the second argument is true; with false, item 4 gives gsNone
  // instead of gsDotLines.
  for (int item = 0; item < 7; ++item) EXPECT_EQ(GridStyleItem(GridStyleOfItem(item, true)), item);
  EXPECT_EQ(GridStyleOfItem(4, true), gsDotLines);
  EXPECT_EQ(GridStyleOfItem(6, true), gsHorizDotLines);
  EXPECT_EQ(GridStyleOfItem(4, false), gsNone);
}

TEST(ChartDialogModelsTest, LineRows) {
  // psClear takes row 0 whatever its width, while psSolid takes row 1 at width 1 and row 3 at
  // width 7.
  EXPECT_EQ(LineChoiceRow(psClear, 3), 0);
  EXPECT_EQ(LineChoiceRow(psSolid, 1), 1);
  EXPECT_EQ(LineChoiceRow(psDash, 2), 2);
  EXPECT_EQ(LineChoiceRow(psSolid, 7), 3);
}

TEST(ChartDialogModelsTest, EveryStoredMarkerShowsAsAnOfferedKindOfItsShape) {
  // All 256 byte values are tried: offered kinds show as themselves, and unoffered kinds below 30
  // show as an offered kind of the same shape.
  for (int kind = 0; kind < 256; ++kind) {
    const auto stored = static_cast<std::uint8_t>(kind);
    const std::uint8_t shown = OfferedMarkerKind(stored);
    EXPECT_NE(std::find(kMarkerKinds.begin(), kMarkerKinds.end(), shown), kMarkerKinds.end()) << kind;
    if (std::find(kMarkerKinds.begin(), kMarkerKinds.end(), stored) != kMarkerKinds.end()) {
      EXPECT_EQ(shown, stored);
    } else if (kind < 30) {
      EXPECT_EQ(MarkerLook(shown).Shape, MarkerLook(stored).Shape) << kind;
    }
  }
  // The documents' default, a small filled square, stays a small filled square.
  EXPECT_EQ(OfferedMarkerKind(23), 14);
  EXPECT_EQ(OfferedMarkerKind(22), 0);   // the small dot
  EXPECT_EQ(OfferedMarkerKind(13), 7);   // the open triangle pointing down
  EXPECT_EQ(OfferedMarkerKind(200), 26);
}

TEST(ChartDialogModelsTest, RegressionChoicesWithinTolerance) {
  // The epoch matches item 5 when 0.09 day off, but not when 0.2 day off; the unit matches within
  // 0.005 day but not 0.05.
  EXPECT_EQ(RegressionEpochItem(2451544.5), 5);
  EXPECT_EQ(RegressionEpochItem(2451544.59), 5);
  EXPECT_FALSE(RegressionEpochItem(2451544.7));
  EXPECT_EQ(RegressionUnitItem(365.25), 0);
  EXPECT_EQ(RegressionUnitItem(36525.005), 1);
  EXPECT_FALSE(RegressionUnitItem(365.3));
  // Degree is off when the first argument is false; EpochAndUnit needs a degree of at least 1.
  EXPECT_FALSE(RegressionDialogState(false, 2).Degree);
  EXPECT_FALSE(RegressionDialogState(true, 0).EpochAndUnit);
  EXPECT_TRUE(RegressionDialogState(true, 1).EpochAndUnit);
}

}  // namespace
}  // namespace qv
