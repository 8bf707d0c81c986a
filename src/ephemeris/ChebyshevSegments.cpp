#include "ephemeris/ChebyshevSegments.h"

#include <cmath>
#include <utility>

namespace qv {

namespace {

constexpr Real kGridOrigin = 2451545.0;

// Sum of c[0] / 2 + c[1] T1(x) + ... by Clenshaw's recurrence.
Real Clenshaw(const Real* c, int count, Real x) {
  Real b1 = 0, b2 = 0;
  for (int j = count - 1; j >= 1; --j) {
    const Real b0 = 2 * x * b1 - b2 + c[j];
    b2 = b1;
    b1 = b0;
  }
  return x * b1 - b2 + 0.5 * c[0];
}

}  // namespace

TChebyshevSegments::TChebyshevSegments(TVectorFunction f, Real segmentDays, int degree)
    : TChebyshevSegments(std::move(f), segmentDays, degree, std::make_shared<TChebyshevSegmentStore>()) {}

TChebyshevSegments::TChebyshevSegments(TVectorFunction f, Real segmentDays, int degree,
                                       std::shared_ptr<TChebyshevSegmentStore> store)
    : FFunction(std::move(f)), FLength(segmentDays), FDegree(degree), FStore(std::move(store)) {}

const TChebyshevSegments::TCoefficients& TChebyshevSegments::Segment(long long index) {
  if (FLast && index == FLastIndex) return *FLast;
  auto it = FStore->FSegments.find(index);
  if (it == FStore->FSegments.end()) {
    const int n = FDegree + 1;
    const Real start = kGridOrigin + static_cast<Real>(index) * FLength;
    std::vector<TRectangular> values(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
      const Real x = std::cos(kPi * (k + 0.5) / n);
      values[static_cast<std::size_t>(k)] = FFunction(start + 0.5 * FLength * (x + 1));
    }
    TCoefficients c(static_cast<std::size_t>(3 * n), 0);
    for (int j = 0; j < n; ++j) {
      Real sx = 0, sy = 0, sz = 0;
      for (int k = 0; k < n; ++k) {
        const Real w = std::cos(kPi * j * (k + 0.5) / n);
        const TRectangular& v = values[static_cast<std::size_t>(k)];
        sx += w * v.x;
        sy += w * v.y;
        sz += w * v.z;
      }
      c[static_cast<std::size_t>(j)] = 2 * sx / n;
      c[static_cast<std::size_t>(n + j)] = 2 * sy / n;
      c[static_cast<std::size_t>(2 * n + j)] = 2 * sz / n;
    }
    it = FStore->FSegments.emplace(index, std::move(c)).first;
  }
  FLastIndex = index;
  FLast = &it->second;
  return *FLast;
}

TRectangular TChebyshevSegments::At(Real jd) {
  const long long index = static_cast<long long>(std::floor((jd - kGridOrigin) / FLength));
  const TCoefficients& c = Segment(index);
  const Real start = kGridOrigin + static_cast<Real>(index) * FLength;
  const Real x = 2 * (jd - start) / FLength - 1;
  const int n = FDegree + 1;
  return {Clenshaw(c.data(), n, x), Clenshaw(c.data() + n, n, x), Clenshaw(c.data() + 2 * n, n, x)};
}

}  // namespace qv
