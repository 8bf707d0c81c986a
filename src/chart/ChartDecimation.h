#pragma once
// Thinning of chart points for drawing only (the regression and the values shown use
// every point). A column of 300,000 instants drawn into a plot a thousand pixels wide
// puts hundreds of points on each pixel column; what the eye sees of a line there is
// its first, lowest, highest and last point, and of the markers one per few pixels.
#include <cstddef>
#include <vector>

namespace qv {

// The visible plot: data ranges and their size in pixels.
struct TPlotWindow {
  double X0 = 0, X1 = 1;  // x range shown
  double Y0 = 0, Y1 = 1;  // y range shown
  int Width = 1;          // pixels
  int Height = 1;
};

struct TPolyline {
  std::vector<double> X;
  std::vector<double> Y;
};

// The lines of (x, y) for drawing: the points from lineStarts[k] to the next start
// (or the end) form line k; the pen does not join two lines. Per line and pixel
// column, the first, lowest, highest and last point are kept in their order; all
// points left of the window share one column, and all right of it one, so a line
// still enters and leaves the plot at the right place. Gives at most four points per
// pixel column and line.
std::vector<TPolyline> DecimateLines(const std::vector<double>& x, const std::vector<double>& y,
                                     const std::vector<std::size_t>& lineStarts, const TPlotWindow& window);

// Indices of the points to mark inside the window: the first point of each square
// cell of `cellPixels` pixels.
std::vector<std::size_t> DecimateMarkers(const std::vector<double>& x, const std::vector<double>& y,
                                         const TPlotWindow& window, int cellPixels);

}  // namespace qv
