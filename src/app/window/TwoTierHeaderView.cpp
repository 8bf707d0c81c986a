/*
 * Replaces the standard horizontal header painting with two tiers taken from grid rows 0 and 1.
 * UpdateTiers measures the caption lines of each tier, and of any merge that spans both, and
 * sizeHint reports the summed height. paintEvent draws each unmerged cell and each merge once,
 * with CellRect for the geometry and PaintCell for the fill, the border lines and the centred
 * text. The header reads the grid by reference, so the grid must outlive it.
 */
#include "app/window/TwoTierHeaderView.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "app/window/GridColors.h"
#include "app/window/GridModel.h"

namespace qv::app {

namespace {

// Blank space above and below the caption lines of a tier, pixels.
constexpr int kTierPadding = 6;

// Counts lines the way TCellGrid splits them, so the count for an empty caption is whatever
// SplitLines gives.
int LineCount(const std::string& text) {
  return static_cast<int>(TCellGrid::SplitLines(text).size());
}

}  // namespace

TwoTierHeaderView::TwoTierHeaderView(const TCellGrid& grid, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), FGrid(grid) {
  setSectionsClickable(true);
  setHighlightSections(false);
  setSectionResizeMode(QHeaderView::Interactive);
  setDefaultAlignment(Qt::AlignCenter);
}

void TwoTierHeaderView::UpdateTiers() {
  const int lineHeight = fontMetrics().height();
  // Each tier starts at one line, so a tier whose captions are all blank still keeps a visible
  // height.
  int lines[2] = {1, 1};
  int bothLines = 1;
  for (int col = 0; col < FGrid.GetColCount(); ++col) {
    for (int row = 0; row < 2; ++row) {
      const TMergedRange* merge = FGrid.MergedRangeAt(col, row);
      // A cell covered by a merge but not at its origin is skipped, so each merge is measured only
      // once.
      if (merge && (merge->Col != col || merge->Row != row)) continue;
      const int n = LineCount(FGrid.GetCell(col, row));
      // A merge that starts in the upper row and spans both rows counts toward the combined
      // height, not toward either tier.
      if (merge && merge->Row == 0 && merge->RowSpan >= 2)
        bothLines = std::max(bothLines, n);
      else
        lines[row] = std::max(lines[row], n);
    }
  }
  FTier[0] = lines[0] * lineHeight + kTierPadding;
  FTier[1] = lines[1] * lineHeight + kTierPadding;
  // A caption over both rows must fit their sum.
  const int both = bothLines * lineHeight + kTierPadding;
  // Example: with a line height of 15 and one line per tier, each tier is 21 pixels; a three-line
  // caption over both rows needs 51, which exceeds 42, so the lower tier becomes 30.
  if (both > FTier[0] + FTier[1]) FTier[1] = both - FTier[0];
  // updateGeometry makes the view read sizeHint again, and the viewport update repaints with the
  // new tier heights.
  updateGeometry();
  viewport()->update();
}

QSize TwoTierHeaderView::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  size.setHeight(FTier[0] + FTier[1]);
  return size;
}

QRect TwoTierHeaderView::CellRect(int col, int row, int colSpan, int rowSpan) const {
  const int left = sectionViewportPosition(col);
  // The last column is clamped to the header's section count, so a merge that reaches past the
  // last section stops at its edge.
  const int last = std::min(col + colSpan - 1, count() - 1);
  const int right = sectionViewportPosition(last) + sectionSize(last);
  const int top = row == 0 ? 0 : FTier[0];
  int height = 0;
  // The loop stops at row index 1, so any span beyond the second tier adds no height.
  for (int r = row; r < row + rowSpan && r < 2; ++r) height += FTier[r];
  return QRect(left, top, right - left, height);
}

void TwoTierHeaderView::PaintCell(QPainter& painter, const QRect& rect, const std::string& text) const {
  painter.fillRect(rect, ToQColor(FGrid.GetColors().HeaderColor));
  painter.setPen(palette().color(QPalette::Mid));
  // Only the right and bottom edges are drawn; the left neighbour's right edge and the upper
  // tier's bottom edge supply the other two sides.
  painter.drawLine(rect.topRight(), rect.bottomRight());
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.setPen(ToQColor(FGrid.GetColors().HeaderFont));
  painter.drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignCenter, GridModel::DisplayText(text));
}

void TwoTierHeaderView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), ToQColor(FGrid.GetColors().HeaderColor));
  if (count() == 0) return;
  // visualIndexAt returns -1 outside the sections; the fallbacks then paint from the first section
  // or up to the last one.
  int first = visualIndexAt(event->rect().left());
  int last = visualIndexAt(event->rect().right());
  if (first < 0) first = 0;
  if (last < 0) last = count() - 1;
  for (int row = 0; row < 2; ++row) {
    for (int visual = first; visual <= last; ++visual) {
      const int col = logicalIndex(visual);
      // Header sections beyond the grid's columns keep only the background fill.
      if (col >= FGrid.GetColCount()) continue;
      const TMergedRange* merge = FGrid.MergedRangeAt(col, row);
      if (!merge) {
        PaintCell(painter, CellRect(col, row, 1, 1), FGrid.GetCell(col, row));
        continue;
      }
      // A merge is painted once: from its top row, at its first visible column.
      if (merge->Row != row) continue;
      // A merge is drawn at the later of its own first column and the first exposed column. A
      // merge scrolled partly out of view is therefore still drawn once, over its whole rectangle,
      // so its caption stays centred.
      if (col != std::max(merge->Col, logicalIndex(first))) continue;
      PaintCell(painter, CellRect(merge->Col, merge->Row, merge->ColSpan, merge->RowSpan),
                FGrid.GetCell(merge->Col, merge->Row));
    }
  }
}

}  // namespace qv::app
