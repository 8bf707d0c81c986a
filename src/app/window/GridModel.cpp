/*
 * Presents the engine's text grid to Qt views without copying it: data rows are read from the grid
 * on demand with the two header rows skipped, and the row and column counts are snapshots taken
 * only at construction and at EndRecalculation. Between BeginRecalculation and EndRecalculation
 * the model reports no rows, so a view painting while the engine rewrites the grid asks for
 * nothing.
 */
#include "app/window/GridModel.h"

#include <algorithm>

#include "app/window/GridColors.h"

namespace qv::app {

GridModel::GridModel(const TCellGrid& grid, QObject* parent) : QAbstractTableModel(parent), FGrid(grid) {
  // Clamped at zero so that a grid holding only its headers, or nothing yet, gives no rows rather
  // than a negative count.
  FRows = std::max(0, FGrid.GetRowCount() - kHeaderRows);
  FCols = FGrid.GetColCount();
}

void GridModel::BeginRecalculation() {
  // A second Begin without an End would open a second reset that is never closed; the flag keeps
  // it to one.
  if (FResetting) return;
  FResetting = true;
  beginResetModel();
  FRows = 0;
}

void GridModel::EndRecalculation() {
  FRows = std::max(0, FGrid.GetRowCount() - kHeaderRows);
  FCols = FGrid.GetColCount();
  if (FResetting) {
    FResetting = false;
    endResetModel();
  } else {
    beginResetModel();
    endResetModel();
  }
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FRows; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FCols; }

QString GridModel::DisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  // CRLF is replaced before lone CRs; in the other order "a\r\nb" would become "a\n\nb" and show a
  // blank line.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int col = index.column();
  // Model row 0 is grid row 2, below the two header rows.
  const int row = index.row() + kHeaderRows;
  // Reads outside the live grid give empty texts; the grid itself guards them.
  switch (role) {
    case Qt::DisplayRole: return DisplayText(FGrid.GetCell(col, row));
    case Qt::TextAlignmentRole: {
      const TCellAlignment a = FGrid.GetAlignment(col, row);
      const Qt::Alignment h =
          a == taRightJustify ? Qt::AlignRight : (a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
      return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole: {
      const TColor c = FGrid.GetRowColor(row);
      return ToQColor(c == TCellGrid::kNoColor ? FGrid.GetColors().Background : c);
    }
    case Qt::ForegroundRole: {
      const TColor c = FGrid.GetFontColor(col, row);
      return ToQColor(c == TCellGrid::kNoColor ? FGrid.GetColors().Font : c);
    }
    default: return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Row numbers count from 1.
  if (orientation == Qt::Vertical) return section + 1;
  // The column caption (second header row), else the group caption above it.
  const std::string& caption = FGrid.GetCell(section, 1);
  return DisplayText(caption.empty() ? FGrid.GetCell(section, 0) : caption);
}

}  // namespace qv::app
