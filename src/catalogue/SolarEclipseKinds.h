#pragma once
// The kinds of the solar eclipses found by the solar canon's jobs of a catalogue build,
// handed on to the lunar canon of the same build for its QSE codes (the solar eclipses
// a fortnight before and after each lunar one), which would otherwise compute every one
// of those solar eclipses a second time. Shared between threads: the solar jobs publish
// their spans, the lunar canon waits for all of them and then only reads.
#include <condition_variable>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "catalogue/SolarEclipseCanon.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {

class TSolarEclipseKinds {
 public:
  // `producers`: the number of Publish (or Fail) calls to wait for.
  explicit TSolarEclipseKinds(int producers);

  // Records the eclipses of one solar canon computation, every eclipse whose greatest
  // eclipse lies in [jdFrom, jdTo) (TD).
  void Publish(Real jdFrom, Real jdTo, const std::vector<TSolarCanonEntry>& entries);
  // A producer gave up (its computation threw): waiting ends with an error.
  void Fail();

  // Blocks until every producer has published; throws std::runtime_error when one failed.
  void WaitUntilComplete();

  // The kind of the solar eclipse at the new moon of `lunation`: 'P', 'A', 'T', 'H', or 0
  // when there is none. From the published eclipses when that new moon lies well inside
  // the published spans (the same verdict as ComputedSolarEclipseKind), otherwise
  // computed on ctx. Call after WaitUntilComplete.
  char Kind(TEphemerisContext& ctx, long lunation) const;

 private:
  bool Covered(long lunation) const;

  mutable std::mutex FMutex;
  std::condition_variable FChanged;
  int FPending;
  bool FFailed = false;
  std::vector<std::pair<Real, Real>> FSpans;  // merged, in date order once complete
  std::map<long, char> FKinds;                        // by lunation
};

}  // namespace qv
