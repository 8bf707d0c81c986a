#pragma once
// The grid's colours are 24-bit values 0x00BBGGRR, or system colours when the top byte
// is 0xFF (the low byte then names the system colour). This turns both into QColors.
#include <QColor>

#include "tables/CellGrid.h"

namespace qv::app {

QColor ToQColor(TColor color);

// The colour as the window shows it: the program's own default colours suit a light
// window; under a dark palette each of them gives way to the palette's colour of the
// same role (background, alternate background, header, text, grid lines), so a dark
// desktop gets no white grid. Colours the user chose are shown as they are.
QColor ShownColor(TColor color);

// True when the palette's base colour is dark.
bool PaletteIsDark();

}  // namespace qv::app
