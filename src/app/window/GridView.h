#pragma once
// The table panel's grid: a view over GridModel with the two-tier header, row heights
// and column widths from the engine's grid, selection and copy. Mouse input is ignored
// while a calculation runs.
#include <QLabel>
#include <QTableView>
#include <functional>

#include "tables/CellGrid.h"

namespace qv::app {

class GridModel;
class TwoTierHeaderView;

class GridView : public QTableView {
  Q_OBJECT

 public:
  // `calculating` tells whether a calculation is running.
  GridView(const TCellGrid& grid, std::function<bool()> calculating, QWidget* parent = nullptr);

  GridModel* Model() const { return FModel; }
  TwoTierHeaderView* Header() const { return FHeader; }

  // Around a calculation: the view lets go of the grid, then takes the new one (row
  // height, header tiers, column widths) and keeps the current cell where it can.
  void BeginRecalculation();
  // `otherTable`: the table has another type now, so the grid starts again at its
  // first cell, scrolled back to the first column.
  void EndRecalculation(bool otherTable = false);

  // A line shown in the middle of the grid below its header (a table without rows says
  // why it has none); empty hides it.
  void SetNote(const QString& note);
  QString Note() const;

  // Current cell as grid column and data row (-1 without data).
  int CurrentColumn() const;
  int CurrentDataRow() const;
  // Makes grid row `gridRow` (data row + 2) current in the current column and shows it.
  void GoToGridRow(int gridRow);
  void GoToFirstRow();
  void GoToLastRow();

  // "Select all" (header rows included when copied), "Select row", "Select column".
  void SelectAllCells();
  void SelectCurrentRow();
  void SelectCurrentColumn();
  // The selected cells as tab-separated text (the header rows too when everything is
  // selected); empty without a selection.
  QString SelectionText() const;

 signals:
  void currentCellChanged();

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SizeColumns();
  void FitTallRows();
  void PlaceNote();

  const TCellGrid& FGrid;
  QLabel* FNote = nullptr;
  std::function<bool()> FCalculating;
  GridModel* FModel;
  TwoTierHeaderView* FHeader;
  int FKeepColumn = 0;
};

}  // namespace qv::app
