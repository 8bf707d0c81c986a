// The optional "correction.dat" and the long-term corrections of the theories.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ephemeris/ArcsecondUnits.h"
#include "ephemeris/CorrectionFile.h"
#include "ephemeris/EphemerisContext.h"
#include "ephemeris/LongTermCorrection.h"
#include "ephemeris/PlanetTheory.h"
#include "ephemeris/TimeArguments.h"

namespace qv {
namespace {

// STR is one arcsecond in radians, so the tolerance is a micro-arcsecond.
constexpr Real kArcsec = STR;
constexpr Real kMicroArcsecTolerance = 1e-6 * STR;

// Builds correction files in a private temporary folder.
class CorrectionFileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run's random seed and the test's name in the folder name give each test its own file,
    // and TearDown removes only that folder.
    FFolder = std::filesystem::temp_directory_path() /
              ("qv_correction_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(FFolder);
    // Exactly kRecordCount zero records make up the size Open accepts. The extraBytes argument of
    // Write breaks that size on purpose.
    FRecords.assign(TCorrectionFile::kRecordCount, TCorrectionRecord{});
    // A parsed version of 0, as from "00", makes Open fail, so the default file carries "01".
    SetVersion(u'0', u'1');
  }
  void TearDown() override { std::filesystem::remove_all(FFolder); }

  void SetVersion(char16_t c1, char16_t c2) {
    FRecords[TCorrectionFile::kVersionRecord].w1 = c1;
    FRecords[TCorrectionFile::kVersionRecord].w2 = c2;
  }

  // Writes FRecords (plus `extraBytes` zero bytes, or minus when negative) as the file.
  std::filesystem::path Write(long extraBytes = 0) {
    std::vector<unsigned char> bytes;
    for (const TCorrectionRecord& r : FRecords) {
      // Each record is written as three 16-bit words, low byte first, so one record takes six
      // bytes. That is why -6 and +6 remove or add exactly one record.
      for (std::uint16_t w : {r.w1, r.w2, r.w3}) {
        bytes.push_back(static_cast<unsigned char>(w & 0xFF));
        bytes.push_back(static_cast<unsigned char>(w >> 8));
      }
    }
    if (extraBytes < 0) bytes.resize(bytes.size() - static_cast<std::size_t>(-extraBytes));
    else bytes.resize(bytes.size() + static_cast<std::size_t>(extraBytes), 0);
    const std::filesystem::path path = FFolder / TCorrectionFile::kFileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::filesystem::path FFolder;
  std::vector<TCorrectionRecord> FRecords;
};

TEST_F(CorrectionFileFixture, WellFormedFileLoadsWithItsVersion) {
  SetVersion(u'1', u'7');
  TCorrectionFile file;
  EXPECT_TRUE(file.Open(Write()));
  EXPECT_TRUE(file.GetLoaded());
  EXPECT_EQ(file.GetVersion(), 17);
  file.Close();
  EXPECT_FALSE(file.GetLoaded());
  TCorrectionRecord r;
  EXPECT_FALSE(file.ReadRecord(12, r));
}

TEST_F(CorrectionFileFixture, MalformedFilesAreNotLoaded) {
  struct TCase {
    const char* what;
    char16_t c1, c2;
    long extraBytes;
  };
  // The first four cases fail on the version characters and the last three on the size. A single
  // extra byte is rejected just as a whole extra record is.
  const TCase cases[] = {
      {"version 00", u'0', u'0', 0},   {"version text", u'v', u'1', 0}, {"negative version", u'-', u'1', 0},
      {"lone sign", u'+', u' ', 0},    {"one record short", u'0', u'1', -6},
      {"one byte long", u'0', u'1', 1}, {"one record long", u'0', u'1', 6},
  };
  for (const TCase& c : cases) {
    SetVersion(c.c1, c.c2);
    TCorrectionFile file;
    EXPECT_FALSE(file.Open(Write(c.extraBytes))) << c.what;
    EXPECT_FALSE(file.GetLoaded()) << c.what;
    EXPECT_EQ(file.GetVersion(), 0) << c.what;
  }
}

TEST_F(CorrectionFileFixture, MissingFileOrFolderIsNotLoaded) {
  TEphemerisContext ctx;
  EXPECT_FALSE(OpenCorrectionFile(ctx, FFolder));  // nothing written yet
  EXPECT_FALSE(OpenCorrectionFile(ctx, FFolder / "no such folder"));
  EXPECT_FALSE(ctx.FCorrections.FFile.GetLoaded());
}

TEST_F(CorrectionFileFixture, ReopeningABadFileDropsTheGoodOne) {
  TEphemerisContext ctx;
  Write();
  ASSERT_TRUE(OpenCorrectionFile(ctx, FFolder));
  SetVersion(u'0', u'0');
  Write();
  // The file now has version "00", so this Open fails and the context is left with no file at all,
  // not the earlier good one.
  EXPECT_FALSE(OpenCorrectionFile(ctx, FFolder));
  Real L = 1, B = 1, R = 1;
  // JD 1000000.5 lies inside Mars's section (625361.5 to 1830632.5, as the bounds test pins it).
  // Unchanged L, B and R therefore show that no record was read.
  ApplyLongTermCorrection(ctx, 3, 1000000.5, L, B, R);  // Mars section, would subtract
  EXPECT_EQ(L, 1);
  EXPECT_EQ(B, 1);
  EXPECT_EQ(R, 1);
}

// Pluto's last section entry: JD 2809487.5 lies exactly on record 123238 (f = 0), whose
// successor 123239 is the file's last record.
TEST_F(CorrectionFileFixture, PlutoAtTheEndOfItsSectionReadsTheLastRecord) {
  // For Pluto, w1 and w2 carry an offset of 500 in tenths of an arcsecond, and w3 an offset of
  // 3000 in millionths of an AU. The amount is subtracted, so w1 = 520 gives L = -2.0".
  FRecords[123238] = {500 + 20, 500 - 30, 3000 + 7};  // +2.0", -3.0", +7e-6 AU
  FRecords[123239] = {0, 0, 0};                       // must get weight 0
  TEphemerisContext ctx;
  Write();
  ASSERT_TRUE(OpenCorrectionFile(ctx, FFolder));
  Real L = 0, B = 0, R = 0;
  ApplyLongTermCorrection(ctx, 8, 2809487.5, L, B, R);
  EXPECT_NEAR(L, -2.0 * kArcsec, kMicroArcsecTolerance);
  EXPECT_NEAR(B, 3.0 * kArcsec, kMicroArcsecTolerance);
  EXPECT_NEAR(R, -7e-6, 1e-15);
  // One day later the section has ended.
  L = B = R = 0;
  // One day later is past the section's end, so nothing is applied even though records follow.
  ApplyLongTermCorrection(ctx, 8, 2809488.5, L, B, R);
  EXPECT_EQ(L, 0);
}

TEST_F(CorrectionFileFixture, SectionsInterpolateWithTheirOwnOffsets) {
  // JD0 = 625361.5 for Mars (step 30), barycentre (30), Mercury (10); record a = 2 and 3.
  FRecords[12 + 2] = {100, 500, 500};         // Mars: dL = w1 itself (no offset)
  FRecords[12 + 3] = {200, 510, 520};
  FRecords[41012 + 2] = {540, 9999, 510};     // barycentre: w2 is not used
  FRecords[41012 + 3] = {560, 9999, 530};
  FRecords[61212 + 2] = {400, 600, 490};      // Mercury
  FRecords[61212 + 3] = {400, 600, 490};
  TEphemerisContext ctx;
  Write();
  ASSERT_TRUE(OpenCorrectionFile(ctx, FFolder));

  struct TCase {
    int index;
    Real jd;
    Real dL01, dB01, dR6;  // expected corrections: 0.1", 0.1", 1e-6 AU
  };
  // Mars at JD0 + 75: 75/30 = 2.5 gives record 2 and f = 0.5, so dL = 100 + 100 * 0.5 = 150, dB =
  // 10 * 0.5 = 5 and dR = 20 * 0.5 = 10. The barycentre at JD0 + 60 falls on record 2 with f = 0,
  // giving dL = 540 - 500 = 40 and dR = 10. Mercury at JD0 + 25 (step 10) gives 400 - 500, 600 -
  // 500 and 490 - 500.
  const TCase cases[] = {
      {3, 625361.5 + 75.0, 100 + 100 * 0.5, 0 + 10 * 0.5, 0 + 20 * 0.5},  // f = 0.5
      {0, 625361.5 + 60.0, 40, 0, 10},                                        // f = 0, no dB
      {1, 625361.5 + 25.0, -100, 100, -10},                                   // f = 0.5, flat
  };
  for (const TCase& c : cases) {
    Real L = 0, B = 0, R = 0;
    ApplyLongTermCorrection(ctx, c.index, c.jd, L, B, R);
    EXPECT_NEAR(L, -c.dL01 * 0.1 * kArcsec, kMicroArcsecTolerance) << c.index;
    EXPECT_NEAR(B, -c.dB01 * 0.1 * kArcsec, kMicroArcsecTolerance) << c.index;
    EXPECT_NEAR(R, -c.dR6 * 1e-6, 1e-15) << c.index;
  }
}

TEST_F(CorrectionFileFixture, SectionBoundsAreInclusiveAndPerBody) {
  // No w3 equals 500 or 3000, so R comes out nonzero wherever a section applies, and R != 0 tells
  // whether a section covered the instant.
  for (TCorrectionRecord& r : FRecords) r = {510, 510, 510};
  for (std::size_t i = 122212; i < FRecords.size(); ++i) FRecords[i] = {510, 510, 3010};
  SetVersion(u'0', u'1');
  TEphemerisContext ctx;
  Write();
  ASSERT_TRUE(OpenCorrectionFile(ctx, FFolder));
  struct TCase {
    int index;
    Real jd;
    bool applied;
  };
  // The barycentre (0) and Mercury (1) end at 1228335.5, Mars (3) spans 625361.5 to 1830632.5, and
  // Pluto (8) starts at 624107.5. The bound days themselves are included, and each body keeps its
  // own bounds.
  const TCase cases[] = {
      {1, 1228335.5, true},  {0, 1228335.5, true},  {1, 1228335.6, false}, {0, 1228335.6, false},
      {3, 1228335.6, true},  {8, 1228335.6, true},  {3, 625361.5, true},    {3, 625361.4, false},
      {3, 1830632.5, true},  {3, 1830632.6, false}, {8, 624107.5, true},    {8, 624107.4, false},
      {2, 1228335.0, false}, {5, 1228335.0, false},  // Venus and Saturn: never
  };
  for (const TCase& c : cases) {
    Real L = 0, B = 0, R = 0;
    ApplyLongTermCorrection(ctx, c.index, c.jd, L, B, R);
    EXPECT_EQ(R != 0, c.applied) << "index " << c.index << " at " << static_cast<double>(c.jd);
  }
}

TEST(PolynomialCorrection, ValuesAtJ2000) {
  TLongTermCorrections corrections;  // no file loaded
  struct TCase {
    int index;
    Real expectedArcsec;  // amount subtracted from L
  };
  // Jupiter (4) and indices 6 and 7 have a polynomial at J2000, while 0, 1, 3 and 8 have none. No
  // polynomial touches B or R.
  const TCase cases[] = {{4, 0.0207}, {6, -0.0435}, {7, -0.0893}, {1, 0}, {0, 0}, {3, 0}, {8, 0}};
  for (const TCase& c : cases) {
    Real L = 0, B = 0, R = 1;
    ApplyLongTermCorrection(corrections, c.index, kJ2000, L, B, R);
    EXPECT_NEAR(-L / kArcsec, c.expectedArcsec, 0.00006) << c.index;
    EXPECT_EQ(B, 0);
    EXPECT_EQ(R, 1);
  }
  Real lambda = 0;
  MoonLongTermCorrection(corrections.FSwitches, 0, lambda);
  EXPECT_NEAR(-lambda / kArcsec, 1.066, 0.0006);
}

TEST(PolynomialCorrection, SwitchOffLeavesThePlaceAlone) {
  TLongTermCorrections corrections;
  corrections.FSwitches.FJupiter = false;
  corrections.FSwitches.FMoon = false;
  Real L = 0, B = 0, R = 0, lambda = 0;
  ApplyLongTermCorrection(corrections, 4, kJ2000, L, B, R);
  MoonLongTermCorrection(corrections.FSwitches, 0, lambda);
  EXPECT_EQ(L, 0);
  EXPECT_EQ(lambda, 0);
}

// The theory applies the correction: Jupiter's longitude moves by the polynomial amount.
TEST(PolynomialCorrection, TheoryAppliesIt) {
  TEphemerisContext on, off;
  off.FCorrections.FSwitches.FJupiter = false;
  Real L1, B1, R1, L0, B0, R0;
  TRectangular v;
  const Real jd = 2415020.0;  // 1900
  PlanetHeliocentricJ2000(on, 4, jd, L1, B1, R1, v);
  PlanetHeliocentricJ2000(off, 4, jd, L0, B0, R0, v);
  // For 1900, t = (2415020 - 630497.5) / 2130 = 837.80, so L0 - L1 = -3.2281 + 0.0038 * 837.80 =
  // -0.0444".
  const Real t = (jd - 630497.5) / 2130.0;
  EXPECT_NEAR((L0 - L1) / kArcsec, -3.2281 + 0.0038 * t, 1e-9);
  EXPECT_EQ(B0, B1);
}

TEST(CorrectionVersion, ParsesTwoDecimalCharacters) {
  // A leading '+' stands for no tens digit. A zero character or a non-ASCII digit gives 0, the
  // version Open rejects.
  EXPECT_EQ(TCorrectionFile::ParseVersion(u'4', u'2'), 42);
  EXPECT_EQ(TCorrectionFile::ParseVersion(u'0', u'0'), 0);
  EXPECT_EQ(TCorrectionFile::ParseVersion(u'+', u'3'), 3);
  EXPECT_EQ(TCorrectionFile::ParseVersion(u'1', 0), 0);
  EXPECT_EQ(TCorrectionFile::ParseVersion(0x0661, u'1'), 0);  // Arabic-Indic digit: not decimal text here
}

}  // namespace
}  // namespace qv
