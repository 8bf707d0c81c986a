#pragma once
// A smooth vector function of time as Chebyshev polynomials over segments of fixed length,
// fitted when first asked for: a stand-in that costs a few dozen operations where the
// function it follows costs a series of thousands of terms.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "time/Numeric.h"
#include "time/Rectangular.h"

namespace qv {

// Fitted segments by index on the grid (x, y, z coefficients: degree + 1 each); may be
// shared by several TChebyshevSegments that follow the same function with the same length
// and degree, so each segment is fitted once.
struct TChebyshevSegmentStore {
  std::unordered_map<long long, std::vector<Real>> FSegments;
};

class TChebyshevSegments {
 public:
  using TVectorFunction = std::function<TRectangular(Real jd)>;
  using TCoefficients = std::vector<Real>;

  // f: the function followed; segmentDays: length of one segment; degree: of the
  // polynomials (degree + 1 values of f per segment, at the Chebyshev nodes). The segments
  // lie on a grid fixed at JD 2451545.0, so a value never depends on the order of the
  // questions asked before it.
  TChebyshevSegments(TVectorFunction f, Real segmentDays, int degree);
  // The same, keeping the segments in `store` (shared with others that follow f).
  TChebyshevSegments(TVectorFunction f, Real segmentDays, int degree,
                     std::shared_ptr<TChebyshevSegmentStore> store);

  TRectangular At(Real jd);

  // Number of segments fitted so far (each cost degree + 1 values of f).
  std::size_t FittedSegments() const { return FStore->FSegments.size(); }

 private:
  const TCoefficients& Segment(long long index);

  TVectorFunction FFunction;
  Real FLength;
  int FDegree;
  std::shared_ptr<TChebyshevSegmentStore> FStore;
  long long FLastIndex = 0;
  const TCoefficients* FLast = nullptr;
};

}  // namespace qv
