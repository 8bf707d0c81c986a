#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "time/DeltaTDetermination.h"
#include "time/DeltaTInternalTable.h"
#include "time/DeltaTModel.h"

namespace qv {
namespace {

// The fixed decade rows of the built-in table, seconds.
constexpr double kDecadeRows[] = {
    124.0, 85.0,  62.0,  48.0, 37.0,  26.0,  16.0,  10.0,  9.0,   10.0,  11.0,  11.0,  12.0,  13.0,
    15.0,  16.0,  17.0,  17.0, 13.7,  12.5,  12.0,  7.5,   5.7,   7.1,   7.88,  1.61,  -5.4,  -5.87,
    -2.72, 10.46, 21.16, 24.02, 24.33, 29.15, 33.15, 40.18, 50.54, 56.86, 63.83, 66.07, 69.30};

TEST(DeltaTInternalTable, BuiltInValuesHeaderAndVersion) {
  const TInternalDeltaTTable table = BuiltInDeltaTTable();
  EXPECT_EQ(InternalDeltaTHeaderText(table), "Tessivo delta T table");
  EXPECT_EQ(InternalDeltaTVersionText(table), "2010/1");
  for (size_t i = 0; i < std::size(kDecadeRows); ++i) {
    EXPECT_EQ(table.Values[10 * i], static_cast<std::int16_t>(std::lround(kDecadeRows[i] * 100))) << 1620 + 10 * i;
  }
  const auto lowest = std::min_element(table.Values.begin(), table.Values.end());
  EXPECT_EQ(*lowest, -664);
  EXPECT_EQ(1620 + (lowest - table.Values.begin()), 1893);
  // No year-to-year jump larger than the early telescopic decline (about 4 s a year).
  for (size_t i = 1; i < table.Values.size(); ++i) {
    EXPECT_LE(std::abs(table.Values[i] - table.Values[i - 1]), 450) << 1620 + i;
  }
}

TEST(DeltaTInternalTable, RecordLayoutIsLittleEndianAt852Bytes) {
  TInternalDeltaTTable table = BuiltInDeltaTTable();
  table.Values[0] = -2;        // 0xFFFE
  table.Values[400] = 0x1234;
  const auto bytes = EncodeInternalDeltaTTable(table);
  EXPECT_EQ(bytes[0], 21);                   // length of "Tessivo delta T table"
  EXPECT_EQ(bytes[1], 'T');
  EXPECT_EQ(bytes[41], 6);                   // length of "2010/1"
  EXPECT_EQ(bytes[42], '2');
  EXPECT_EQ(bytes[50], 0xFE);
  EXPECT_EQ(bytes[51], 0xFF);
  EXPECT_EQ(bytes[850], 0x34);
  EXPECT_EQ(bytes[851], 0x12);
  const auto back = DecodeInternalDeltaTTable(bytes);
  EXPECT_EQ(back.Values, table.Values);
  EXPECT_EQ(back.Header, table.Header);
  EXPECT_EQ(back.Version, table.Version);
}

TEST(DeltaTInternalTable, OverlongLengthBytesAreLimitedToTheField) {
  auto bytes = EncodeInternalDeltaTTable(BuiltInDeltaTTable());
  bytes[41] = 200;
  EXPECT_EQ(InternalDeltaTVersionText(DecodeInternalDeltaTTable(bytes)).size(), 7u);
}

class DeltaTReplacementFile : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("qv_deltat_dat_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void WriteDat(const std::array<std::uint8_t, kInternalDeltaTRecordSize>& bytes, size_t length,
                const std::string& trailer = {}) {
    std::ofstream out(folder_ / "deltaT.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
    out << trailer;
  }

  static std::array<std::uint8_t, kInternalDeltaTRecordSize> Replacement(const std::string& version) {
    TInternalDeltaTTable table = BuiltInDeltaTTable();
    for (auto& v : table.Values) v = static_cast<std::int16_t>(v + 100);  // every year one second more
    table.Version = {};
    table.Version[0] = static_cast<std::uint8_t>(version.size());
    std::copy(version.begin(), version.end(), table.Version.begin() + 1);
    return EncodeInternalDeltaTTable(table);
  }

  std::filesystem::path folder_;
};

TEST_F(DeltaTReplacementFile, SameHeaderReplacesTheWholeTable) {
  WriteDat(Replacement("2024/2"), kInternalDeltaTRecordSize, "a second record is ignored");
  TDeltaTModel model;
  model.SetUseInternalDeltaTTable(false);
  EXPECT_TRUE(model.Initialize(folder_));
  EXPECT_TRUE(model.GetUseInternalDeltaTTable());
  EXPECT_EQ(model.GetInternalTable().Values[380], 6383 + 100);
  EXPECT_NEAR(static_cast<double>(model.ComputeDeltaT(2451544.5L) * 86400.0), 64.83, 1e-9);
  EXPECT_EQ(UseInternalDeltaTTableCaption(model), "from 1620 to 2026 use the internal delta T table (v2024/2, observed 2021-2026)");
}

TEST_F(DeltaTReplacementFile, AnythingElseLeavesTheBuiltInTableSilently) {
  auto otherHeader = Replacement("2024/2");
  otherHeader[1] = 'X';
  auto longerHeader = Replacement("2024/2");
  longerHeader[0] = 22;
  const std::array<std::pair<std::array<std::uint8_t, kInternalDeltaTRecordSize>, size_t>, 3> files = {{
      {otherHeader, kInternalDeltaTRecordSize},
      {longerHeader, kInternalDeltaTRecordSize},
      {Replacement("2024/2"), kInternalDeltaTRecordSize - 1},  // short
  }};
  for (const auto& [bytes, length] : files) {
    WriteDat(bytes, length);
    TDeltaTModel model;
    EXPECT_FALSE(model.Initialize(folder_));
    EXPECT_EQ(model.GetInternalTable().Values, BuiltInDeltaTTable().Values);
  }
  std::filesystem::remove(folder_ / "deltaT.dat");
  TDeltaTModel model;
  EXPECT_FALSE(model.Initialize(folder_));
  EXPECT_FALSE(model.Initialize(folder_ / "missing folder"));
  EXPECT_EQ(UseInternalDeltaTTableCaption(model), "from 1620 to 2026 use the internal delta T table (v2010/1, observed 2021-2026)");
}

}  // namespace
}  // namespace qv
