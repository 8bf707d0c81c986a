#pragma once
// The grid's two header rows as one horizontal header: group captions merged over the
// columns of their group in the upper tier, column captions in the lower tier, and
// captions that belong to both rows merged over both. It stays visible while the data
// rows scroll, because it is the view's header.
#include <QHeaderView>

#include "tables/CellGrid.h"

namespace qv::app {

class TwoTierHeaderView : public QHeaderView {
  Q_OBJECT

 public:
  TwoTierHeaderView(const TCellGrid& grid, QWidget* parent = nullptr);

  // Measures the two tiers from the header captions (after a calculation).
  void UpdateTiers();
  int TierHeight(int tier) const { return FTier[tier]; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The rectangle of a header cell or of the merge it starts, in viewport coordinates.
  QRect CellRect(int col, int row, int colSpan, int rowSpan) const;
  void PaintCell(QPainter& painter, const QRect& rect, const std::string& text) const;

  const TCellGrid& FGrid;
  int FTier[2] = {20, 20};
};

}  // namespace qv::app
