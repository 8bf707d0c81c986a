#pragma once
// A table document taken from the table engine and given to it: the settings, the
// Delta T source and the chart's records. The window layout and the grid position
// belong to the window that shows the table.
#include <filesystem>

#include "documents/TableDocument.h"
#include "tables/TableEngine.h"
#include "time/DeltaTModel.h"

namespace qv {

// The engine's settings, chart and regression records and the Delta T source in use
// (the table file's name without folder, the internal switch).
TTableDocument DocumentFromEngine(const TTableEngine& engine, const TDeltaTModel& deltaT);

// The Delta T model a document asks for, made from `current` without changing it:
// the named table of `deltaTFolder` (a name with a folder part counts as missing),
// "JPL HORIZONS" of that folder when it is missing, no change of table when neither
// exists; then the internal-table switch. EDocumentError when the chosen table file
// is refused.
TDeltaTModel DocumentDeltaTModel(const TDeltaTModel& current, const std::filesystem::path& deltaTFolder,
                                 const TTableDocument& document);

// Gives the engine the document's settings (through its setters, observer before the
// time shift), chart, plot selection and regression. No calculation.
void ApplyDocumentToEngine(TTableEngine& engine, const TTableDocument& document);

}  // namespace qv
