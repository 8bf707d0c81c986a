/*
 * Shows the engine's grid through a GridModel and a TwoTierHeaderView, and resizes columns and
 * rows from the grid's texts after each calculation. BeginRecalculation and EndRecalculation
 * bracket every rewrite of the grid. EndRecalculation resets the model before it measures, so
 * every later step sees the new counts; it then restores the current cell and the selection
 * colours. A note label floats over the viewport for tables without rows. The current cell,
 * selection and copy work in model rows; callers pass grid rows, which are two higher.
 */
#include "app/window/GridView.h"

#include <QScrollBar>

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <algorithm>

#include "app/window/GridColors.h"
#include "app/window/GridModel.h"
#include "app/window/TwoTierHeaderView.h"
#include "tables/GridSelection.h"

namespace qv::app {

namespace {

// Rows measured for a column's width: the first and last rows and an even sample in
// between, so sizing a 300,000-row table costs no more than a short one.
constexpr int kMeasuredRowsEachEnd = 100;
// With these values a table of 1,002 rows measures rows 2 to 101, every third row from 102 to 899
// (step 1002/300 = 3), and rows 902 to 1,001.
constexpr int kMeasuredRowsBetween = 300;
// Space left and right of a cell text, pixels.
constexpr int kCellPadding = 4;

}  // namespace

GridView::GridView(const TCellGrid& grid, std::function<bool()> calculating, QWidget* parent)
    : QTableView(parent), FGrid(grid), FCalculating(std::move(calculating)) {
  setObjectName(QStringLiteral("grid"));
  FModel = new GridModel(FGrid, this);
  FHeader = new TwoTierHeaderView(FGrid, this);
  // The header reads column captions straight from the grid, so it is installed before the model.
  setHorizontalHeader(FHeader);
  setModel(FModel);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the grid for the next control; the arrow keys walk the cells.
  setTabKeyNavigation(false);
  setWordWrap(false);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // A child of the viewport, so it scrolls with nothing and sits above the cells.
  FNote = new QLabel(viewport());
  FNote->setObjectName(QStringLiteral("gridNote"));
  FNote->setAlignment(Qt::AlignCenter);
  FNote->setWordWrap(true);
  FNote->hide();
}

void GridView::SetNote(const QString& note) {
  FNote->setText(note);
  FNote->setAccessibleName(note);
  FNote->setVisible(!note.isEmpty());
  PlaceNote();
}

QString GridView::Note() const { return FNote->isVisible() ? FNote->text() : QString(); }

void GridView::PlaceNote() {
  const QRect area = viewport()->rect();
  // Ten pixels of margin on each side; its height follows the wrapped text.
  const int height = FNote->heightForWidth(area.width() - 20);
  // Centred on a third of the viewport's height, never less than 10 pixels from its top; a
  // 400-pixel viewport and a 40-pixel note give y = 133 - 20 = 113.
  FNote->setGeometry(10, std::max(10, area.height() / 3 - height / 2), std::max(area.width() - 20, 10),
                     std::max(height, FNote->sizeHint().height()));
}

void GridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  PlaceNote();
}

void GridView::BeginRecalculation() {
  // No current cell gives -1, kept as column 0.
  FKeepColumn = std::max(0, currentIndex().column());
  FModel->BeginRecalculation();
}

void GridView::EndRecalculation(bool otherTable) {
  // The model's new counts come first; the sizing and the current cell below depend on them.
  FModel->EndRecalculation();
  if (otherTable) FKeepColumn = 0;
  // At least one font line plus 4 pixels, whatever height the grid asks for; FitTallRows measures
  // against this height.
  verticalHeader()->setDefaultSectionSize(std::max(FGrid.GetDefaultRowHeight(), fontMetrics().height() + 4));
  FHeader->UpdateTiers();
  SizeColumns();
  FitTallRows();
  // Grid colours of the selection and the active row.
  QPalette p = palette();
  const TGridColors& colors = FGrid.GetColors();
  p.setColor(QPalette::Highlight, ShownColor(colors.SelectionColor));
  p.setColor(QPalette::HighlightedText, ShownColor(colors.SelectionTextColor));
  setPalette(p);
  if (FModel->rowCount() > 0)
    setCurrentIndex(FModel->index(0, std::min(FKeepColumn, FModel->columnCount() - 1)));
  if (otherTable) horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
  emit currentCellChanged();
}

void GridView::SizeColumns() {
  const QFontMetrics metrics(font());
  const QFontMetrics headerMetrics(FHeader->font());
  auto textWidth = [](const QFontMetrics& m, const std::string& text) {
    int widest = 0;
    for (const std::string& line : TCellGrid::SplitLines(text))
      widest = std::max(widest, m.horizontalAdvance(QString::fromStdString(line)));
    return widest;
  };
  const int rows = FGrid.GetRowCount();
  std::vector<int> sample;
  // Short tables: with 50 rows this loop takes rows 2 to 49, and both loops below start past the
  // end, so no row is measured twice.
  for (int r = 2; r < rows && r < 2 + kMeasuredRowsEachEnd; ++r) sample.push_back(r);
  const int step = std::max(1, rows / kMeasuredRowsBetween);
  for (int r = 2 + kMeasuredRowsEachEnd; r < rows - kMeasuredRowsEachEnd; r += step) sample.push_back(r);
  for (int r = std::max(2 + kMeasuredRowsEachEnd, rows - kMeasuredRowsEachEnd); r < rows; ++r) sample.push_back(r);

  for (int col = 0; col < FGrid.GetColCount(); ++col) {
    int width = 0;
    for (int row = 0; row < 2; ++row) {
      const TMergedRange* merge = FGrid.MergedRangeAt(col, row);
      // A group caption spreads over its columns and widens none of them.
      if (merge && merge->ColSpan > 1) continue;
      // Only the top-left cell of a merged range is measured; cells under a vertical merge add
      // nothing.
      if (merge && (merge->Col != col || merge->Row != row)) continue;
      width = std::max(width, textWidth(headerMetrics, FGrid.GetCell(col, row)));
    }
    for (int row : sample) width = std::max(width, textWidth(metrics, FGrid.GetCell(col, row)));
    // Text plus padding on both sides plus 6 pixels.
    setColumnWidth(col, width + 2 * kCellPadding + 6);
  }
  // Group captions wider than their columns widen the last column of the group.
  for (const TMergedRange& merge : FGrid.GetMergedRanges()) {
    if (merge.ColSpan <= 1) continue;
    int span = 0;
    for (int c = merge.Col; c < merge.Col + merge.ColSpan; ++c) span += columnWidth(c);
    const int needed = textWidth(headerMetrics, FGrid.GetCell(merge.Col, merge.Row)) + 2 * kCellPadding + 6;
    const int last = merge.Col + merge.ColSpan - 1;
    // With columns of 60 and 70 pixels and a caption needing 150, the last column grows by 20 to
    // 90.
    if (needed > span && last < FGrid.GetColCount()) setColumnWidth(last, columnWidth(last) + needed - span);
  }
}

void GridView::FitTallRows() {
  // Rows keep the grid's default height unless a cell holds more lines than it fits
  // (two events of one kind in one row); those few rows grow.
  const int lineHeight = fontMetrics().lineSpacing();
  const int defaultHeight = verticalHeader()->defaultSectionSize();
  // With a default height of 20 and a line spacing of 16, one line fits, so a two-line cell makes
  // the row 2 × 16 + 6 = 38 pixels.
  const int fitting = std::max(1, (defaultHeight - 3) / lineHeight);
  for (int row = 2; row < FGrid.GetRowCount(); ++row) {
    int lines = 1;
    for (int col = 0; col < FGrid.GetColCount(); ++col) {
      const std::string& text = FGrid.GetCell(col, row);
      // A text shorter than two characters is taken as a single line.
      if (text.size() < 2) continue;
      int n = 1;
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') ++n;
        else if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) ++n;
      }
      lines = std::max(lines, n);
    }
    // The model row for grid row `row` is row - 2.
    if (lines > fitting) verticalHeader()->resizeSection(row - 2, lines * lineHeight + 6);
  }
}

int GridView::CurrentColumn() const {
  const QModelIndex index = currentIndex();
  return index.isValid() ? index.column() : -1;
}

int GridView::CurrentDataRow() const {
  const QModelIndex index = currentIndex();
  return index.isValid() ? index.row() : -1;
}

void GridView::GoToGridRow(int gridRow) {
  const int row = gridRow - GridModel::kHeaderRows;
  // Rows outside the data are ignored; an empty table makes GoToLastRow ask for row -1, which is
  // ignored here.
  if (row < 0 || row >= FModel->rowCount()) return;
  const int col = std::max(0, CurrentColumn());
  const QModelIndex index = FModel->index(row, col);
  setCurrentIndex(index);
  scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void GridView::GoToFirstRow() { GoToGridRow(GridModel::kHeaderRows); }

void GridView::GoToLastRow() { GoToGridRow(GridModel::kHeaderRows + FModel->rowCount() - 1); }

void GridView::SelectAllCells() { selectAll(); }

void GridView::SelectCurrentRow() {
  const int row = CurrentDataRow();
  if (row >= 0) selectRow(row);
}

void GridView::SelectCurrentColumn() {
  const int col = CurrentColumn();
  if (col >= 0) selectColumn(col);
}

QString GridView::SelectionText() const {
  // The ranges, not the indexes: a selected 300,000-row table has millions of cells.
  const QItemSelection selection = selectionModel()->selection();
  if (selection.isEmpty()) return {};
  int top = selection.front().top(), bottom = selection.front().bottom();
  int left = selection.front().left(), right = selection.front().right();
  long long cells = 0;
  for (const QItemSelectionRange& range : selection) {
    top = std::min(top, range.top());
    bottom = std::max(bottom, range.bottom());
    left = std::min(left, range.left());
    right = std::max(right, range.right());
    cells += static_cast<long long>(range.width()) * range.height();
  }
  // Counts the whole table as selected when the cell total equals rows × columns. The copy covers
  // the bounding rectangle of all ranges.
  const bool everything =
      cells == static_cast<long long>(FModel->rowCount()) * FModel->columnCount();
  // When everything is selected, the copy starts at grid row 0, so the header rows come first.
  const int firstRow = everything ? 0 : top + GridModel::kHeaderRows;
  return QString::fromStdString(
      GridSelectionText(FGrid, left, firstRow, right, bottom + GridModel::kHeaderRows));
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  emit currentCellChanged();
}

bool GridView::viewportEvent(QEvent* event) {
  // FCalculating may be empty; then input is never blocked.
  if (FCalculating && FCalculating()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      // Only mouse and wheel input is swallowed; paint and other viewport events still pass.
      case QEvent::Wheel: return true;  // no input while the table is being rewritten
      default: break;
    }
  }
  return QTableView::viewportEvent(event);
}

}  // namespace qv::app
