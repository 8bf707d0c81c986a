#pragma once
// A virtual table model over the engine's text grid: the data rows (grid rows 2 on)
// as model rows, read cell by cell when the view paints, so a table of 300,000 rows
// holds no item per cell. The two header rows are drawn by TwoTierHeaderView.
#include <QAbstractTableModel>

#include "tables/CellGrid.h"

namespace qv::app {

class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit GridModel(const TCellGrid& grid, QObject* parent = nullptr);

  // A calculation rewrites the grid between these two calls; the view keeps the
  // counts taken at the last EndRecalculation and never reads past the live grid.
  void BeginRecalculation();
  void EndRecalculation();

  const TCellGrid& Grid() const { return FGrid; }
  // The header rows the grid keeps above its data rows.
  static constexpr int kHeaderRows = 2;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // A cell text as shown: the grid's line breaks as newlines.
  static QString DisplayText(const std::string& text);

 private:
  const TCellGrid& FGrid;
  int FRows = 0;
  int FCols = 0;
  bool FResetting = false;
};

}  // namespace qv::app
