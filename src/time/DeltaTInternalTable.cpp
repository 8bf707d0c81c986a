#include "time/DeltaTInternalTable.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "time/Calendars.h"
#include "time/DeltaTFormula.h"

namespace qv {
namespace {

constexpr const char* kBuiltInHeader = "Tessivo delta T table";
constexpr const char* kBuiltInVersion = "2010/1";
constexpr std::size_t kHeaderOffset = 0;
constexpr std::size_t kReservedOffset = 32;
constexpr std::size_t kVersionOffset = 41;
constexpr std::size_t kPaddingOffset = 49;
constexpr std::size_t kValuesOffset = 50;

template <std::size_t N>
void SetShortString(std::array<std::uint8_t, N>& field, const std::string& text) {
  const std::size_t n = std::min(text.size(), N - 1);
  field.fill(0);
  field[0] = static_cast<std::uint8_t>(n);
  std::copy_n(text.begin(), n, field.begin() + 1);
}

template <std::size_t N>
std::string GetShortString(const std::array<std::uint8_t, N>& field) {
  const std::size_t n = std::min<std::size_t>(field[0], N - 1);
  return std::string(field.begin() + 1, field.begin() + 1 + static_cast<std::ptrdiff_t>(n));
}

}  // namespace

TInternalDeltaTTable BuiltInDeltaTTable() {
  TInternalDeltaTTable table;
  SetShortString(table.Header, kBuiltInHeader);
  SetShortString(table.Version, kBuiltInVersion);
  table.Values = kInternalDeltaTValues;
  return table;
}

std::string InternalDeltaTHeaderText(const TInternalDeltaTTable& table) { return GetShortString(table.Header); }
std::string InternalDeltaTVersionText(const TInternalDeltaTTable& table) { return GetShortString(table.Version); }

TInternalDeltaTTable DecodeInternalDeltaTTable(const std::array<std::uint8_t, kInternalDeltaTRecordSize>& bytes) {
  TInternalDeltaTTable table;
  std::copy_n(bytes.begin() + kHeaderOffset, table.Header.size(), table.Header.begin());
  std::copy_n(bytes.begin() + kReservedOffset, table.Reserved.size(), table.Reserved.begin());
  std::copy_n(bytes.begin() + kVersionOffset, table.Version.size(), table.Version.begin());
  table.Padding = bytes[kPaddingOffset];
  for (std::size_t i = 0; i < table.Values.size(); ++i) {
    const auto lo = bytes[kValuesOffset + 2 * i];
    const auto hi = bytes[kValuesOffset + 2 * i + 1];
    table.Values[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
  }
  return table;
}

std::array<std::uint8_t, kInternalDeltaTRecordSize> EncodeInternalDeltaTTable(const TInternalDeltaTTable& table) {
  std::array<std::uint8_t, kInternalDeltaTRecordSize> bytes{};
  std::copy(table.Header.begin(), table.Header.end(), bytes.begin() + kHeaderOffset);
  std::copy(table.Reserved.begin(), table.Reserved.end(), bytes.begin() + kReservedOffset);
  std::copy(table.Version.begin(), table.Version.end(), bytes.begin() + kVersionOffset);
  bytes[kPaddingOffset] = table.Padding;
  for (std::size_t i = 0; i < table.Values.size(); ++i) {
    const auto v = static_cast<std::uint16_t>(table.Values[i]);
    bytes[kValuesOffset + 2 * i] = static_cast<std::uint8_t>(v & 0xFF);
    bytes[kValuesOffset + 2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  return bytes;
}

bool ReplaceInternalDeltaTTable(TInternalDeltaTTable& table, const std::filesystem::path& file) {
  // Regular files only: a FIFO named like the file must not block the start.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::array<std::uint8_t, kInternalDeltaTRecordSize> bytes{};
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return false;
  const TInternalDeltaTTable candidate = DecodeInternalDeltaTTable(bytes);
  // Header equality covers the length byte and its characters only.
  const std::size_t n = table.Header[0];
  if (n >= table.Header.size() || candidate.Header[0] != n ||
      !std::equal(table.Header.begin() + 1, table.Header.begin() + 1 + static_cast<std::ptrdiff_t>(n),
                  candidate.Header.begin() + 1)) {
    return false;
  }
  table = candidate;
  return true;
}

Extended DeltaTFromInternalTableSeconds(const TInternalDeltaTTable& table, Extended y) {
  // Hundredths of a second at January 1.0 of a year of the table or of its observed
  // continuation.
  const auto value = [&table](std::int32_t year) {
    if (year > kInternalDeltaTLastYear)
      return static_cast<Extended>(kObservedDeltaTValues[static_cast<std::size_t>(year - kObservedDeltaTFirstYear)]);
    return static_cast<Extended>(table.Values[static_cast<std::size_t>(year - kInternalDeltaTFirstYear)]);
  };
  if (y > kObservedDeltaTLastYear) {
    // The last observed year's value and slope, blended into the long-term parabola.
    const Extended last = value(kObservedDeltaTLastYear) / 100.0L;
    const Extended slope = last - value(kObservedDeltaTLastYear - 1) / 100.0L;
    const Extended trend = last + slope * (y - kObservedDeltaTLastYear);
    const Extended u = std::min<Extended>((y - kObservedDeltaTLastYear) / kDeltaTBlendYears, 1);
    return trend + (DeltaTFormulaSeconds(y) - trend) * u * u * (3 - 2 * u);
  }
  if (!(y >= kInternalDeltaTFirstYear)) return value(kInternalDeltaTFirstYear) / 100.0L;  // NaN too
  const auto year = static_cast<std::int32_t>(std::trunc(y));
  if (year >= kObservedDeltaTLastYear) return value(kObservedDeltaTLastYear) / 100.0L;
  const Extended f = y - year;
  return (value(year) + f * (value(year + 1) - value(year))) / 100.0L;
}

Extended DeltaTFromInternalTable(const TInternalDeltaTTable& table, Extended jd) {
  return DeltaTFromInternalTableSeconds(table, JDToEpoch(jd)) / 86400.0L;
}

}  // namespace qv
