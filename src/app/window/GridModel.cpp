#include "app/window/GridModel.h"

#include <algorithm>

#include "app/window/GridColors.h"

namespace qv::app {

GridModel::GridModel(const TCellGrid& grid, QObject* parent) : QAbstractTableModel(parent), FGrid(grid) {
  FRows = std::max(0, FGrid.GetRowCount() - kHeaderRows);
  FCols = FGrid.GetColCount();
}

void GridModel::BeginRecalculation() {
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
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int col = index.column();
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
      return ShownColor(c == TCellGrid::kNoColor ? FGrid.GetColors().Background : c);
    }
    case Qt::ForegroundRole: {
      const TColor c = FGrid.GetFontColor(col, row);
      return ShownColor(c == TCellGrid::kNoColor ? FGrid.GetColors().Font : c);
    }
    default: return {};
  }
}

QString GridModel::HeaderCaption(int section, int tier) const {
  // A merged caption belongs to every column it spans.
  const TMergedRange* merge = FGrid.MergedRangeAt(section, tier);
  if (merge && merge->Row != tier) return {};  // the tier above spans this one
  QString text = DisplayText(merge ? FGrid.GetCell(merge->Col, merge->Row) : FGrid.GetCell(section, tier));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text.simplified();
}

QString GridModel::HeaderName(int section) const {
  // Both tiers: "Date" alone would be heard four times in a table with four dates.
  const QString upper = HeaderCaption(section, 0);
  const QString lower = HeaderCaption(section, 1);
  if (upper.isEmpty() || upper == lower) return lower;
  if (lower.isEmpty()) return upper;
  return upper + QStringLiteral(", ") + lower;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && section >= 0 && section < FCols) {
    if (role == Qt::ToolTipRole && FColumnToolTip && !FResetting) {
      const QString tip = FColumnToolTip(section);
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    if (role == Qt::AccessibleTextRole) return HeaderName(section);
    if (role == Qt::AccessibleDescriptionRole)
      return tr("Column %1 of %2").arg(section + 1).arg(FCols);
  }
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  // The column caption (second header row), else the group caption above it.
  const std::string& caption = FGrid.GetCell(section, 1);
  return DisplayText(caption.empty() ? FGrid.GetCell(section, 0) : caption);
}

}  // namespace qv::app
