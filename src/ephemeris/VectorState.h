#pragma once
// The upper halves of the processor's vector registers and the engine's speed.
//
// The engine is compiled for SSE, while the C library picks AVX/FMA versions of sin, cos,
// sincos, atan2, asin and acos on processors that have them. When a thread's upper
// halves of the YMM registers are marked in use (AVX code that ended without
// `vzeroupper`, as some of the toolkit's drawing code does), every switch between the
// engine's SSE code and those functions pays a transition penalty: on such a thread the
// catalogue build took about three times its CPU time. New threads inherit the state of
// the thread that starts them. Long numerical work therefore clears the state where it
// starts on a thread that may have run such code.
#include <optional>

namespace qv {

// Clears the upper halves of the vector registers (`vzeroupper`) on x86-64 processors
// with AVX; does nothing elsewhere. Costs a few cycles; safe to call at any point between
// two computations.
void ClearUpperVectorState();

// Whether the calling thread's upper YMM halves are marked in use (the AVX and ZMM_Hi256
// bits of XGETBV with ECX=1); empty where the processor or the build cannot tell.
std::optional<bool> UpperVectorStateInUse();

}  // namespace qv
