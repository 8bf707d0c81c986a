#include "tables/LocalEclipseContactCells.h"

#include "tables/LocalEclipseGeneratorSupport.h"
#include "tables/TableEngine.h"

namespace qv {

void WriteLocalContactCells(TTableEngine& engine, int row, int instantCol, int decimals,
                            TColor font) {
  const int gridRow = row + 2;
  const int altitudeCol = instantCol + 1;
  TCellGrid& grid = engine.Grid();
  const TColor pairFont = ColumnValue(engine, altitudeCol, row) >= 0 ? font : engine.GetColors()[4];
  grid.SetFontColor(instantCol, gridRow, pairFont);
  grid.SetFontColor(altitudeCol, gridRow, pairFont);
  const double instant = ColumnValue(engine, instantCol, row);
  const bool occurs = instant > 1;
  grid.SetCell(instantCol, gridRow, occurs ? engine.FormatInstant(instant, decimals) : "---");
  grid.SetCell(altitudeCol, gridRow, occurs ? engine.CellText(altitudeCol, row, false) : "---");
  if (!occurs) {
    MarkNotAvailable(engine, instantCol, row);
    MarkNotAvailable(engine, altitudeCol, row);
  }
}

}  // namespace qv
