#pragma once
// A smooth vector function of time as Chebyshev polynomials over segments of fixed length,
// fitted when first asked for: a stand-in that costs a few dozen operations where the
// function it follows costs a series of thousands of terms.
#include <functional>
#include <unordered_map>
#include <vector>

#include "time/Numeric.h"
#include "time/Rectangular.h"

namespace qv {

class TChebyshevSegments {
 public:
  using TVectorFunction = std::function<TRectangular(Real jd)>;

  // f: the function followed; segmentDays: length of one segment; degree: of the
  // polynomials (degree + 1 values of f per segment, at the Chebyshev nodes). The segments
  // lie on a grid fixed at JD 2451545.0, so a value never depends on the order of the
  // questions asked before it.
  TChebyshevSegments(TVectorFunction f, Real segmentDays, int degree);

  TRectangular At(Real jd);

  // Number of segments fitted so far (each cost degree + 1 values of f).
  std::size_t FittedSegments() const { return FSegments.size(); }

 private:
  using TCoefficients = std::vector<Real>;  // x, y, z: degree + 1 each

  const TCoefficients& Segment(long long index);

  TVectorFunction FFunction;
  Real FLength;
  int FDegree;
  std::unordered_map<long long, TCoefficients> FSegments;
  long long FLastIndex = 0;
  const TCoefficients* FLast = nullptr;
};

}  // namespace qv
