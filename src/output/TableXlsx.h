#pragma once
// The spreadsheet of a table: its grid with what the table knows of its columns, so
// that instants, angles and time spans are written as values a spreadsheet computes
// with, each shown as the grid shows it.
#include "output/GridXlsx.h"

namespace qv {

class TTableEngine;

// The title, the orientation of the table type's report, the kind of each grid column
// (instants, angles in degrees or hours shown sexagesimally, time spans) and the
// local date and time of an instant through the engine's working date (the table's
// scale, zone and daylight saving).
TXlsxPage TableXlsxPage(TTableEngine& engine);

}  // namespace qv
