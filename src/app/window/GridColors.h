#pragma once
// The grid's colours are 24-bit values 0x00BBGGRR, or system colours when the top byte
// is 0xFF (the low byte then names the system colour). This turns both into QColors.
#include <QColor>

#include "tables/CellGrid.h"

namespace qv::app {

QColor ToQColor(TColor color);

}  // namespace qv::app
