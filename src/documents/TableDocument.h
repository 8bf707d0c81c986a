#pragma once
// The table document: everything needed to make a table again (the table settings,
// the Delta T source, the chart and regression settings, the grid position and the
// window layout), but no rows. Written as the children of a document element, in a
// fixed order; the configuration file "qvt.ini" begins with the same children.
//
// Reading checks the whole document before anything is applied: a wrong version or
// content, a value that is not of its kind or outside its range raises EDocumentError,
// and the caller's settings stay as they were.
#include <cstdint>
#include <string>

#include "documents/DocumentValues.h"
#include "tables/ChartSettings.h"
#include "tables/TableSettings.h"

namespace pugi {
class xml_node;
}

namespace qv {

// The version and content a document carries; other ones are refused.
inline constexpr int kDocumentMajor = 3;
inline constexpr int kDocumentMinor = 0;
inline constexpr const char* kDocumentContent = "Quorvane Document File";
// The document element of the configuration file and of saved documents.
inline constexpr const char* kDocumentElement = "QVTDocument";
// The Delta T table used when a document names none or one that is missing.
inline constexpr const char* kDefaultDeltaTFile = "JPL HORIZONS";
// Extension of table documents, without the dot.
inline constexpr const char* kDocumentExtension = "qtx";

// Messages ("%d", "%s" filled by the reader).
inline constexpr const char* kInvalidVersionMessage = "Invalid file version information (%d.%d).";
inline constexpr const char* kInvalidContentMessage = "Invalid file content information (%s).";

// A value of the document that cannot be taken (not of its kind, out of range); the
// message names the element's path and the text found.
class EDocumentValueError : public EDocumentError {
 public:
  using EDocumentError::EDocumentError;
};

struct TTableDocument {
  // File name (without folder) of the Delta T table in use, and the internal switch.
  std::string DeltaTFile = kDefaultDeltaTFile;
  bool UseInternalDeltaTTable = true;
  // The table settings; TimeShift and UseDST are derived and Refraction is not
  // stored, so those three keep the values of the settings the reading started from.
  TTableSettings Settings;
  TChartSettings Chart;
  TPlotInfo PlotInfo;
  TRegressionInfo Regression;
  // Current grid cell: grid row (2 = first data row) and column.
  int GridRow = 2;
  int GridCol = 0;
  // The window layout as base64 text (the main window's saved state); empty for none.
  std::string LayoutState;
};

// The document a reader makes of a document with no elements but the version and
// content: a seasons table for the Sun from JD 2415020.5 to 2451544.5, ecliptical,
// observer "Berlin (Germany)". `current` gives what a document cannot: the derived
// settings, refraction and the chart's tick counts.
TTableDocument DocumentDefaults(const TTableDocument& current = {});

// Appends the document's children to `root` in their fixed order, every value also
// when it equals its default.
void WriteTableDocument(pugi::xml_node root, const TTableDocument& document);

// Checks and reads the document below `root`: first the version (3.0, else
// kInvalidVersionMessage with the numbers read, 0.0 when missing), then the content
// (else kInvalidContentMessage), then every value (EDocumentValueError). Missing
// elements take the reading defaults (DocumentDefaults(current)).
TTableDocument ReadTableDocument(pugi::xml_node root, const TTableDocument& current = {});

// The "Docking" element: a "State" child with the layout as base64 text.
void WriteLayoutElement(pugi::xml_node docking, const std::string& layoutState);
// The layout text of a "Docking" element; empty when it has none.
std::string ReadLayoutElement(pugi::xml_node docking);

}  // namespace qv
