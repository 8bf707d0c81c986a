#pragma once
// What each panel of the status line means, in words, and what a click on it does: the
// tooltips of the panels. The panels show short codes ("UT+1h *", "S", "[T,A]"); the
// tooltip spells out the setting behind the code for a user who does not know them yet.
#include <string>

#include "tables/StatusLine.h"
#include "tables/TableSettings.h"

namespace qv {

// Tooltip of status panel 0..8 (the order of StatusPanels) for the panel text `panels`
// shows under `settings`; empty for an empty panel (a hidden panel has nothing to say)
// and for any other index. The click part names the command StatusPanelCommand runs.
std::string StatusPanelToolTip(int panel, const TTableSettings& settings, const TStatusPanels& panels);

}  // namespace qv
