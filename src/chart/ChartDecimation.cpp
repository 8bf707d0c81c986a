/*
 * Thins chart points for drawing. DecimateLines splits the points into lines at lineStarts. Within
 * each line it groups consecutive points that fall into the same pixel column, as Column gives it,
 * and keeps only the first, lowest, highest and last point of each group through EmitBucket.
 * DecimateMarkers lays a grid of square cells over the window and returns the index of the first
 * point in each cell. Both read x and y only up to the shorter of the two.
 */
#include "chart/ChartDecimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv {

namespace {

// Pixel column of x: -1 left of the window, Width right of it.
long Column(double x, const TPlotWindow& w) {
  const double span = w.X1 - w.X0;
  // A zero, negative or NaN span puts every point into column 0, so each line becomes a single
  // bucket of at most four points.
  if (!(span > 0)) return 0;
  const double c = std::floor((x - w.X0) / span * w.Width);
  if (c < 0) return -1;
  // x exactly at X1 gives c == Width (Width 1000: floor(1000) = 1000) and is folded into the last
  // column; only x beyond X1 gets Width, the column shared by everything right of the window.
  if (c >= w.Width) return x <= w.X1 ? w.Width - 1 : w.Width;
  return static_cast<long>(c);
}

// Appends the first, lowest, highest and last point of indices [from, to) in order.
void EmitBucket(const std::vector<double>& x, const std::vector<double>& y, std::size_t from, std::size_t to,
                TPolyline& line) {
  std::size_t lo = from, hi = from;
  for (std::size_t i = from + 1; i < to; ++i) {
    // Strict comparisons keep the earliest index among equal values.
    if (y[i] < y[lo]) lo = i;
    if (y[i] > y[hi]) hi = i;
  }
  // Sorting lo and hi by index keeps row order: from 10, to 14, lowest at 13 and highest at 11
  // gives 10, 11, 13, 13.
  std::size_t keep[4] = {from, std::min(lo, hi), std::max(lo, hi), to - 1};
  // Starts at the largest size_t so that the first index is never skipped; because keep is sorted,
  // any repeats sit next to each other, so comparing with the previous index drops them (the 10,
  // 11, 13, 13 above emits 10, 11, 13).
  std::size_t previous = static_cast<std::size_t>(-1);
  for (std::size_t i : keep) {
    if (i == previous) continue;
    line.X.push_back(x[i]);
    line.Y.push_back(y[i]);
    previous = i;
  }
}

}  // namespace

std::vector<TPolyline> DecimateLines(const std::vector<double>& x, const std::vector<double>& y,
                                     const std::vector<std::size_t>& lineStarts, const TPlotWindow& window) {
  std::vector<TPolyline> lines;
  const std::size_t n = std::min(x.size(), y.size());
  for (std::size_t k = 0; k < lineStarts.size(); ++k) {
    const std::size_t begin = lineStarts[k];
    // The last line runs to n, and every end is clamped to n; a start at or past its end, such as
    // one beyond n or not above the previous start, gives an empty line that is dropped, so there
    // can be fewer lines than starts.
    const std::size_t end = k + 1 < lineStarts.size() ? std::min(lineStarts[k + 1], n) : n;
    if (begin >= end) continue;
    TPolyline line;
    std::size_t bucketStart = begin;
    long bucket = Column(x[begin], window);
    for (std::size_t i = begin + 1; i < end; ++i) {
      const long c = Column(x[i], window);
      // Only consecutive points are grouped, so a line that leaves a column and comes back to it
      // opens a new bucket there.
      if (c == bucket) continue;
      EmitBucket(x, y, bucketStart, i, line);
      bucketStart = i;
      bucket = c;
    }
    // The final bucket is still open when the loop ends.
    EmitBucket(x, y, bucketStart, end, line);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::size_t> DecimateMarkers(const std::vector<double>& x, const std::vector<double>& y,
                                         const TPlotWindow& window, int cellPixels) {
  std::vector<std::size_t> marks;
  // A cellPixels below 1 counts as 1.
  const int cell = std::max(1, cellPixels);
  // The extra column and row take a point at X1 or Y1, whose pixel equals Width or Height: Width
  // 1000 and cell 8 give 126 columns, and x = X1 lands in column 125.
  const long columns = window.Width / cell + 1;
  const long rows = window.Height / cell + 1;
  const double xSpan = window.X1 - window.X0, ySpan = window.Y1 - window.Y0;
  if (!(xSpan > 0) || !(ySpan > 0) || columns <= 0 || rows <= 0) return marks;
  std::vector<std::uint8_t> taken(static_cast<std::size_t>(columns * rows), 0);
  const std::size_t n = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (x[i] < window.X0 || x[i] > window.X1 || y[i] < window.Y0 || y[i] > window.Y1) continue;
    const long cx = std::min(columns - 1, static_cast<long>((x[i] - window.X0) / xSpan * window.Width) / cell);
    // Rows count upward from Y0; they only tell cells apart.
    const long cy = std::min(rows - 1, static_cast<long>((y[i] - window.Y0) / ySpan * window.Height) / cell);
    std::uint8_t& t = taken[static_cast<std::size_t>(cy * columns + cx)];
    // The first point in index order claims a cell; later points in it are not marked.
    if (t) continue;
    t = 1;
    marks.push_back(i);
  }
  return marks;
}

}  // namespace qv
