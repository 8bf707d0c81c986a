#pragma once
// A colour chooser button: its face shows the colour; its menu offers a palette of
// standard colours and "More Colors..." (the full colour dialog).
#include <QToolButton>

#include "tables/CellGrid.h"

namespace qv::app {

class ColorChooser : public QToolButton {
  Q_OBJECT

 public:
  explicit ColorChooser(TColor color, QWidget* parent = nullptr);
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  // A disabled chooser shows the button face colour instead of its colour.
  void SetShowsColor(bool shows);

 signals:
  void colorChanged(TColor color);

 private:
  void Paint();
  TColor FColor;
  bool FShowsColor = true;
};

}  // namespace qv::app
