#pragma once
// Progress of a table export, row by row, and the user's wish to stop it.
#include <exception>
#include <functional>

namespace qv {

// Called before each row is written with the row and the number of rows; false stops
// the export.
using TExportProgress = std::function<bool(int row, int rows)>;

// An export the user stopped. Not a runtime_error: the writers turn their failures into
// messages, a stop is no failure to show.
class EExportCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "The export was cancelled."; }
};

// Reports the row to `progress` (when there is one) and throws EExportCancelled when it
// asks to stop.
inline void ReportExportRow(const TExportProgress& progress, int row, int rows) {
  if (progress && !progress(row, rows)) throw EExportCancelled();
}

}  // namespace qv
