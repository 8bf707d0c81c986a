#pragma once
// Marks the calling thread's upper YMM halves in use, as AVX code that ends without
// `vzeroupper` leaves them (the toolkit's drawing code does): the state the engine's
// threads must not compute in. Does nothing where the state cannot be read.
#include "ephemeris/VectorState.h"

namespace qv::test {

inline void MarkUpperVectorStateInUse() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (UpperVectorStateInUse().has_value()) __asm__ volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
#endif
}

}  // namespace qv::test
