#pragma once
// JSON writer of a data table: the typed columns with their descriptions, quantities,
// units and values, for programs that read a table as numbers rather than as text.
#include <iosfwd>
#include <string>

#include "tables/DataTable.h"

namespace qv {

// What the table is and how its instants are to be read.
struct TDataTableJsonInfo {
  std::string Title;      // the table title
  std::string TimeScale;  // "TD" or "UT": the scale of the Julian days
};

// JSON string literal of a UTF-8 text (quotes, backslashes and control characters
// escaped).
std::string JsonString(const std::string& text);

// Writes {"title", "time_scale", "columns": [...]}. Each column: "id", "caption",
// "description", "body", "quantity" (the quantity text), "unit" (the unit text, as
// "[km]"), "format", "precision" and "values": every value multiplied by the column's
// conversion factor, so that it is in the column's unit (Julian days as they are,
// angles in degrees, time spans in days); a value that is not available is null.
// Columns are in the order of the data table.
void WriteDataTableJson(const TDataTable& table, const TDataTableJsonInfo& info, std::ostream& out);

}  // namespace qv
