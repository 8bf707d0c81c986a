#pragma once
// Reader of Delta T table files: plain text, one entry per line, "X : seconds".
//
//   ! comment (from "!" to the end of a line)
//   1900.0 : -2.72        X in -3000..3000 is a decimal year (stored as EpochToJD of it)
//   2451545.0 : 63.83     X in 625000..2817000 is a Julian day
//
// Numbers use "." as decimal separator whatever the locale. Entries must ascend in JD.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "time/DeltaTTable.h"

namespace qv {

// Raised by LoadDeltaTTable; what() is the finished message, Code the
// TDeltaTTableError.
class EDeltaTTableError : public std::runtime_error {
public:
  EDeltaTTableError(std::int32_t code, const std::string& message)
      : std::runtime_error(message), Code(code) {}
  std::int32_t Code;
};

// Loads a table file into `table`. The table is cleared first (its FileName becomes
// fileName); on success NumValues holds the entries read and IsLoaded is true. Reading
// stops at the first error: the table is then left empty with Error and LineNumber set,
// and EDeltaTTableError is raised with the message of DeltaTTableErrorMessage.
// Returns the error code, so 0 whenever it returns.
std::int32_t LoadDeltaTTable(TDeltaTTable& table, const std::string& fileName);

// Message for the table's Error (empty for none). Line breaks are CR LF:
//   "Error reading delta-T table:\r\nFile not found:\r\n<file>"
//   "Error reading delta-T table:\r\nLine <n>: Syntax error.\r\n<file>"
// and likewise ": Too much data.", ": JD or year out of range.", ": No ascending order.".
std::string DeltaTTableErrorMessage(const TDeltaTTable& table);

}  // namespace qv
