/*
 * Checks the Delta T preview: one point per whole year across a chosen span, each value in that
 * span's axis unit (hours or minutes), the part of the model each point comes from, and the legend
 * text for each part.
 */
#include <gtest/gtest.h>

#include <string>

#include "time/DeltaTPreview.h"

namespace qv {
namespace {

TEST(DeltaTPreview, PointsPerYearInAxisUnitsWithTheirParts) {
  const auto& spans = DeltaTPreviewSpans();
  EXPECT_STREQ(spans[kDefaultDeltaTPreviewSpan].Caption, "0 - 3000");
  TDeltaTModel model;

  const auto hours = DeltaTPreviewPoints(model, spans[0]);  // -3000 - 3000, hours
  ASSERT_EQ(hours.size(), 6001u);
  EXPECT_NEAR(hours.front().Value, 87577.0 / 3600.0, 1e-9);  // parabola at -3000
  EXPECT_EQ(hours.front().Part, dppTableFile);

  // Index 200 is year 2000 because the span starts at 1800, and 63.83 s becomes 63.83 / 60 min.
  const auto minutes = DeltaTPreviewPoints(model, spans[3]);  // 1800 - 2100, minutes
  ASSERT_EQ(minutes.size(), 301u);
  EXPECT_EQ(minutes[200].Year, 2000);
  EXPECT_NEAR(minutes[200].Value, 63.83 / 60.0, 1e-9);
  EXPECT_EQ(minutes[220].Part, dppInternalTable);  // 2020
  EXPECT_EQ(minutes[226].Part, dppInternalTable);  // 2026, the last observed year
  EXPECT_EQ(minutes[227].Part, dppExtrapolated);
  EXPECT_STREQ(DeltaTPreviewLegend(minutes[227].Part), "extrapolated");

  // With the internal table switched off, every point of span 2 must be attributed to the table
  // file.
  model.SetUseInternalDeltaTTable(false);
  for (const auto& p : DeltaTPreviewPoints(model, spans[2])) ASSERT_EQ(p.Part, dppTableFile) << p.Year;
  EXPECT_STREQ(DeltaTPreviewLegend(dppTableFile), "from delta T table file");
  EXPECT_STREQ(DeltaTPreviewLegend(dppInternalTable), "from internal table");
}

}  // namespace
}  // namespace qv
