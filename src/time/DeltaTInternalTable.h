#pragma once
// The built-in Delta T table of the years 1620..2020 and its optional replacement file
// "deltaT.dat", which has the same 852-byte layout (the observed years after 2020 are
// kept apart, DeltaTInternalValues.h):
//
//   offset  size  content
//        0    32  header: length byte and up to 31 characters ("Tessivo delta T table")
//       32     9  reserved, zero
//       41     8  version: length byte and up to 7 characters ("2010/1")
//       49     1  padding
//       50   802  401 signed 16-bit little-endian values, Delta T in 0.01 s for the
//                 years 1620, 1621, ..., 2020
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "time/DeltaTInternalValues.h"
#include "time/Numeric.h"

namespace qv {

inline constexpr std::size_t kInternalDeltaTRecordSize = 852;
inline constexpr const char* kDeltaTReplacementFileName = "deltaT.dat";

struct TInternalDeltaTTable {
  std::array<std::uint8_t, 32> Header{};   // length byte + characters
  std::array<std::uint8_t, 9> Reserved{};
  std::array<std::uint8_t, 8> Version{};   // length byte + characters
  std::uint8_t Padding = 0;
  std::array<std::int16_t, kInternalDeltaTValueCount> Values{};  // 0.01 s, index year - 1620
};
static_assert(sizeof(TInternalDeltaTTable) == kInternalDeltaTRecordSize,
              "the built-in table must keep the 852-byte layout of deltaT.dat");

// The table filled from the program's constants (header "Tessivo delta T table",
// version "2010/1").
TInternalDeltaTTable BuiltInDeltaTTable();

// Header and version as text (the length byte is limited to the field's capacity).
std::string InternalDeltaTHeaderText(const TInternalDeltaTTable& table);
std::string InternalDeltaTVersionText(const TInternalDeltaTTable& table);

// Decodes / encodes the 852-byte record (values little-endian whatever the host).
TInternalDeltaTTable DecodeInternalDeltaTTable(const std::array<std::uint8_t, kInternalDeltaTRecordSize>& bytes);
std::array<std::uint8_t, kInternalDeltaTRecordSize> EncodeInternalDeltaTTable(const TInternalDeltaTTable& table);

// Replaces `table` by the first record of a "deltaT.dat" file when that record's header
// (length byte and characters) equals the header of `table`. A missing or short file, a
// read error or another header leave `table` unchanged; nothing is reported.
// Returns true when the table was replaced.
bool ReplaceInternalDeltaTTable(TInternalDeltaTTable& table, const std::filesystem::path& file);

// Years over which the continuation after the last observed year goes over into the
// long-term parabola.
inline constexpr Extended kDeltaTBlendYears = 100;

// Delta T in seconds from the table at a decimal year y:
//   1620 <= y <= 2026: linear interpolation between the yearly values, those of the
//                      table through 2020 and the observed ones after it
//                      (kObservedDeltaTValues); exactly 2026.0 gives the 2026 value;
//   y > 2026:          the observed trend blended into the long-term parabola
//                      P(y) = 102 + 102 t + 25.3 t^2 (t = (y - 2000)/100, DeltaTFormula):
//                      E(y) = v(2026) + s (y - 2026) with s = v(2026) - v(2025) per year,
//                      u = (y - 2026)/100 (at most 1), Delta T = E + (P - E)(3u^2 - 2u^3).
//                      Value and slope meet the observed ones at 2026 and the parabola's
//                      at 2126, from where the parabola alone holds: 69.11 s at 2026,
//                      69.30 s at 2030, 81.6 s at 2050, 202.1 s at 2100, 270.7 s at 2126;
//   y < 1620:          the 1620 value (the model does not ask the table there).
Extended DeltaTFromInternalTableSeconds(const TInternalDeltaTTable& table, Extended y);

// The same for a Julian day (decimal year by JDToEpoch), in days.
Extended DeltaTFromInternalTable(const TInternalDeltaTTable& table, Extended jd);

}  // namespace qv
