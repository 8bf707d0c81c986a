#include "catalogue/MeeusLunarPhases.h"

#include <cmath>

namespace qv {

namespace {

// Meeus's arguments of phase k (lunation + type / 4), degrees, and the mean phase (49.1).
struct TPhaseArguments {
  Real MeanJDE, E, M, Mp, F, Om;
};

TPhaseArguments ArgumentsOf(Real k) {
  const Real T = k / 1236.85;
  const Real T2 = T * T, T3 = T2 * T, T4 = T3 * T;
  TPhaseArguments a;
  a.MeanJDE = 2451550.09766 + 29.530588861 * k + 0.00015437 * T2 - 0.000000150 * T3 +
              0.00000000073 * T4;
  a.E = 1 - 0.002516 * T - 0.0000074 * T2;
  a.M = 2.5534 + 29.10535670 * k - 0.0000014 * T2 - 0.00000011 * T3;
  a.Mp = 201.5643 + 385.81693528 * k + 0.0107582 * T2 + 0.00001238 * T3 - 0.000000058 * T4;
  a.F = 160.7108 + 390.67050284 * k - 0.0016118 * T2 - 0.00000227 * T3 + 0.000000011 * T4;
  a.Om = 124.7746 - 1.56375588 * k + 0.0020672 * T2 + 0.00000215 * T3;
  return a;
}

Real NewMoonTerms(const TPhaseArguments& a) {
  const Real E = a.E, M = a.M, Mp = a.Mp, F = a.F;
  return -0.40720 * SinDeg(Mp) + 0.17241 * E * SinDeg(M) + 0.01608 * SinDeg(2 * Mp) +
         0.01039 * SinDeg(2 * F) + 0.00739 * E * SinDeg(Mp - M) -
         0.00514 * E * SinDeg(Mp + M) + 0.00208 * E * E * SinDeg(2 * M) -
         0.00111 * SinDeg(Mp - 2 * F) - 0.00057 * SinDeg(Mp + 2 * F) +
         0.00056 * E * SinDeg(2 * Mp + M) - 0.00042 * SinDeg(3 * Mp) +
         0.00042 * E * SinDeg(M + 2 * F) + 0.00038 * E * SinDeg(M - 2 * F) -
         0.00024 * E * SinDeg(2 * Mp - M) - 0.00017 * SinDeg(a.Om);
}

Real FullMoonTerms(const TPhaseArguments& a) {
  const Real E = a.E, M = a.M, Mp = a.Mp, F = a.F, Om = a.Om;
  return -0.40614 * SinDeg(Mp) + 0.17302 * E * SinDeg(M) + 0.01614 * SinDeg(2 * Mp) +
         0.01043 * SinDeg(2 * F) + 0.00734 * E * SinDeg(Mp - M) -
         0.00515 * E * SinDeg(Mp + M) + 0.00209 * E * E * SinDeg(2 * M) -
         0.00111 * SinDeg(Mp - 2 * F) - 0.00057 * SinDeg(Mp + 2 * F) +
         0.00056 * E * SinDeg(2 * Mp + M) - 0.00042 * SinDeg(3 * Mp) +
         0.00042 * E * SinDeg(M + 2 * F) + 0.00038 * E * SinDeg(M - 2 * F) -
         0.00024 * E * SinDeg(2 * Mp - M) - 0.00017 * SinDeg(Om) -
         0.00007 * SinDeg(Mp + 2 * M) + 0.00004 * SinDeg(2 * Mp - 2 * F) +
         0.00004 * SinDeg(3 * M) + 0.00003 * SinDeg(Mp + M - 2 * F) +
         0.00003 * SinDeg(2 * Mp + 2 * F) - 0.00003 * SinDeg(Mp + M + 2 * F) +
         0.00003 * SinDeg(Mp - M + 2 * F) - 0.00002 * SinDeg(Mp - M - 2 * F) -
         0.00002 * SinDeg(3 * Mp + M) + 0.00002 * SinDeg(4 * Mp);
}

// The quarters' terms and their correction W, added at the first quarter and subtracted at
// the last.
Real QuarterTerms(const TPhaseArguments& a, bool first) {
  const Real E = a.E, M = a.M, Mp = a.Mp, F = a.F;
  const Real terms = -0.62801 * SinDeg(Mp) + 0.17172 * E * SinDeg(M) -
                     0.01183 * E * SinDeg(Mp + M) + 0.00862 * SinDeg(2 * Mp) +
                     0.00804 * SinDeg(2 * F) + 0.00454 * E * SinDeg(Mp - M) +
                     0.00204 * E * E * SinDeg(2 * M) - 0.00180 * SinDeg(Mp - 2 * F) -
                     0.00070 * SinDeg(Mp + 2 * F) - 0.00040 * SinDeg(3 * Mp) -
                     0.00034 * E * SinDeg(2 * Mp - M) + 0.00032 * E * SinDeg(M + 2 * F) +
                     0.00032 * E * SinDeg(M - 2 * F) - 0.00028 * E * E * SinDeg(Mp + 2 * M) +
                     0.00027 * E * SinDeg(2 * Mp + M) - 0.00017 * SinDeg(a.Om);
  const Real W = 0.00306 - 0.00038 * E * CosDeg(M) + 0.00026 * CosDeg(Mp) -
                 0.00002 * CosDeg(Mp - M) + 0.00002 * CosDeg(Mp + M) + 0.00002 * CosDeg(2 * F);
  return terms + (first ? W : -W);
}

}  // namespace

Real MeeusLunarPhase(long lunation, int type) {
  const TPhaseArguments a = ArgumentsOf(static_cast<Real>(lunation) + type / 4.0);
  Real jde = a.MeanJDE;
  switch (type) {
    case 0: jde += NewMoonTerms(a); break;
    case 2: jde += FullMoonTerms(a); break;
    default: jde += QuarterTerms(a, type == 1); break;
  }
  return jde;
}

}  // namespace qv
