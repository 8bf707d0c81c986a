#pragma once
// What the chart of two table columns keeps besides the table: the plot selection
// (TPlotInfo), the regression (TRegressionInfo) and the chart's own look
// (TChartSettings). The engine holds all three and documents store them.
#include <cstdint>
#include <string>

#include "tables/CellGrid.h"
#include "tables/TableTypes.h"

namespace qv {

// Pen styles of curves; psClear means no line.
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };

// Grid styles of the chart.
enum TGridStyle { gsNone, gsPoints, gsVertLines, gsHorizLines, gsLines, gsHorizDotLines, gsVertDotLines, gsDotLines };

// Mouse modes of the chart.
enum TChartMouseMode { cmmNone, cmmZoom, cmmPan };

struct TPlotInfo {
  TTableType TableType = ttEquinoxesAndSolstices;  // the type the plot was made for
  int IDX = -1;                                    // x column ID, -1 = none
  int IDY = -1;                                    // y column ID, -1 = none
  std::uint8_t Marker = 26;
  TColor MarkerColor = 0x800000;
  TPenStyle LineStyle = psSolid;
  TColor LineColor = 0xC0C0C0;
  int LineWidth = 1;
  std::string Caption;   // chart caption, set when the chart is drawn
  std::string DataUnit;  // y-axis caption
  bool Detect360 = false;

  bool HasAxes() const { return IDX >= 0 && IDY >= 0; }
};

struct TRegressionInfo {
  bool ShowRegressionLine = false;
  int Order = 0;  // 0 mean value, 1 straight line, 2 parabola
  double A0 = 0;
  double A1 = 0;
  double A2 = 0;
  bool Valid = false;
  double Epoch = 2451544.5;    // Julian day of the epoch of T
  double UnitOfTime = 36525;   // days per unit of T
  TColor LineColor = 0x0000FF;
  int LineWidth = 1;
};

// The chart's own settings, stored in documents.
struct TChartSettings {
  TColor BackgroundColor = 0x00FFFFFF;
  TColor XAxisColor = 0x00000000;
  TColor YAxisColor = 0x00000000;
  int XTicks = 5;  // minimum number of label ticks per axis
  int YTicks = 5;
  TColor GridColor = 0x00C0C0C0;
  TGridStyle GridStyle = gsDotLines;
  TChartMouseMode MouseMode = cmmNone;
};

}  // namespace qv
