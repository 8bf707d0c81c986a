#pragma once
// What each table type hands to the sibling program: the offered columns of instants,
// the time control's defaults, the bodies, quantities and chart of the chosen event,
// and the document's title and note. BuildSiblingDocument runs the run-in dialog
// through a callback, so the desktop window and the command line share it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "bridge/RunInVXDialogModel.h"
#include "tables/TableTypes.h"

namespace qv {

class TTableEngine;

// The grid cursor: the current grid row (data row + 2) and column; `MoveTo` lets the
// window follow when the hand-over moves the cursor to the event's row.
struct THandOverCursor {
  int Row = 2;
  int Col = 0;
  std::function<void(int gridRow)> MoveTo;
};

// Shows the run-in dialog; true for OK.
using TRunInDialogRunner = std::function<bool(TRunInVXDlgModel& dialog)>;

// Fills `document` for the current table type. False when the user cancelled or the
// table offers no kind of event. `templates` is the folder of the layout files.
// `messages` receives what the user is to be told (a cut list of instants). Errors of
// the layout file or of the starting time propagate as exceptions; nothing is sent then.
bool BuildSiblingDocument(pugi::xml_document& document, TTableEngine& engine, THandOverCursor& cursor,
                          const TRunInDialogRunner& runDialog, const std::filesystem::path& templates,
                          std::vector<std::string>& messages);

// The columns a table type offers (for the rise/set table by body).
std::vector<int> OfferedColumns(TTableType type, std::uint8_t body);
// The kind of event preselected for grid column `col` (may lie beyond the offered ones).
int PreselectedEvent(TTableType type, std::uint8_t body, int col);

// The credit line of the eclipse predictions.
inline constexpr const char* kEclipseCredit =
    "Eclipse predictions by Fred Espenak and Jean Meeus, NASA Goddard Space Flight Center";

}  // namespace qv
