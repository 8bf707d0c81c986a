#include "ephemeris/VectorState.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QV_X86_64_VECTOR_STATE 1
#include <cpuid.h>

#include <cstdint>
#endif

namespace qv {

#if defined(QV_X86_64_VECTOR_STATE)

namespace {

// XGETBV: ECX=0 gives the state components the operating system enabled (XCR0), ECX=1
// the components currently in use.
std::uint64_t ReadXcr(unsigned int which) {
  unsigned int low = 0;
  unsigned int high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(which));
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

constexpr std::uint64_t kSseState = 1u << 1;
constexpr std::uint64_t kAvxState = 1u << 2;
constexpr std::uint64_t kZmmHi256State = 1u << 6;

struct TVectorFeatures {
  bool Avx = false;        // AVX instructions usable (the system saves the YMM state)
  bool StateInUse = false;  // XGETBV with ECX=1 supported
};

TVectorFeatures DetectVectorFeatures() {
  TVectorFeatures f;
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return f;
  const bool osxsave = (ecx & bit_OSXSAVE) != 0;
  const bool avx = (ecx & bit_AVX) != 0;
  if (!osxsave || !avx) return f;
  const std::uint64_t enabled = ReadXcr(0);
  f.Avx = (enabled & (kSseState | kAvxState)) == (kSseState | kAvxState);
  if (f.Avx && __get_cpuid_count(0x0D, 1, &eax, &ebx, &ecx, &edx)) f.StateInUse = (eax & (1u << 2)) != 0;
  return f;
}

const TVectorFeatures& VectorFeatures() {
  static const TVectorFeatures features = DetectVectorFeatures();
  return features;
}

}  // namespace

// Never inlined: the caller's compiler must see a call, across which the upper halves
// are not kept anyway.
[[gnu::noinline]] void ClearUpperVectorState() {
  if (VectorFeatures().Avx) __asm__ volatile("vzeroupper" ::: "memory");
}

std::optional<bool> UpperVectorStateInUse() {
  if (!VectorFeatures().StateInUse) return std::nullopt;
  return (ReadXcr(1) & (kAvxState | kZmmHi256State)) != 0;
}

#else

void ClearUpperVectorState() {}

std::optional<bool> UpperVectorStateInUse() { return std::nullopt; }

#endif

}  // namespace qv
