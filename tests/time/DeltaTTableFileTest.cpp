/*
 * Tests reading Delta T table files and interpolating in a loaded table. A fixture writes each
 * test's file into a folder of its own and loads it through a helper that turns a thrown
 * EDeltaTTableError into its code. Before returning that code, the helper checks that the refusal
 * left the table unloaded and empty, with the same error stored. The cases cover accepted line
 * forms, each refusal code with its message, special files, the capacity limit, and linear
 * interpolation with clamping beyond the ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "time/Calendars.h"
#include "time/DeltaTTable.h"
#include "time/DeltaTInternalTable.h"
#include "time/DeltaTTableFile.h"

namespace qv {
namespace {

// DeltaTFromTable yields days, so seconds from the table are scaled by this before comparing.
constexpr double kSecond = 1.0 / 86400.0;  // days

class DeltaTTableFile : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the test name keep concurrent runs and different tests out of one
    // another's folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("qv_deltat_file_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& content, const std::string& name = "table") {
    const auto path = folder_ / name;
    // Binary mode writes "\r\n" exactly as given, so the reader itself must cope with carriage
    // returns.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  // Loads and returns the error code, checking that a refused file leaves no table.
  std::int32_t Load(const std::string& path, std::string* message = nullptr) {
    try {
      return LoadDeltaTTable(table_, path);
    } catch (const EDeltaTTableError& e) {
      EXPECT_EQ(e.Code, table_.Error);
      EXPECT_FALSE(table_.IsLoaded);
      EXPECT_EQ(table_.NumValues, 0);
      if (message) *message = e.what();
      return e.Code;
    }
  }

  std::filesystem::path folder_;
  TDeltaTTable table_;
};

TEST_F(DeltaTTableFile, ReadsYearsAndJulianDaysWithCommentsAndBlankLines) {
  const auto path = Write(
      "! Delta T in seconds\r\n"
      "1900.0 : -2.72\r\n"
      "\r\n"
      "  1950.5:29.2   ! mid-century\r\n"
      "2451545.0 : 63.83\r\n"
      "! end\n");
  ASSERT_EQ(Load(path), dteNone);
  EXPECT_TRUE(table_.IsLoaded);
  EXPECT_EQ(table_.FileName, path);
  // Every physical line counts, including the comments, the blank line and the closing comment, so
  // these six lines give 6.
  EXPECT_EQ(table_.LineNumber, 6);
  ASSERT_EQ(table_.NumValues, 3);
  EXPECT_EQ(table_.Values[0].JD, static_cast<float>(EpochToJD(1900.0L)));
  EXPECT_FLOAT_EQ(table_.Values[0].DeltaT, -2.72f);
  EXPECT_EQ(table_.Values[1].JD, static_cast<float>(EpochToJD(1950.5L)));
  // A number this large is read as a Julian day and stored unchanged, while 1900.0 and 1950.5 are
  // years converted with EpochToJD.
  EXPECT_EQ(table_.Values[2].JD, 2451545.0f);
  EXPECT_FLOAT_EQ(table_.Values[2].DeltaT, 63.83f);
}

TEST_F(DeltaTTableFile, AcceptsAnAncientJulianDay) {
  // 700000.5 is also taken as a Julian day rather than a year, and it is accepted.
  ASSERT_EQ(Load(Write("700000.5 : 9000\n")), dteNone);
  EXPECT_EQ(table_.Values[0].JD, 700000.5f);
}

TEST_F(DeltaTTableFile, RefusedLinesGiveTheirCodeLineAndMessage) {
  struct Case {
    const char* content;
    std::int32_t code;
    const char* ending;  // of the message, before the file name
  };
  const Case cases[] = {
      {"! head\n2000 63.8\n", dteSyntaxError, "Line 2: Syntax error."},
      {"2000 : 6x\n", dteSyntaxError, "Line 1: Syntax error."},
      {"2000 : 63,8\n", dteSyntaxError, "Line 1: Syntax error."},
      {"abc : 1\n", dteSyntaxError, "Line 1: Syntax error."},
      {"2000 :\n", dteSyntaxError, "Line 1: Syntax error."},
      {"2000 : nan\n", dteSyntaxError, "Line 1: Syntax error."},
      {"2000 : 1e60\n", dteDeltaTOutOfRange, "Line 1: Delta T out of range."},
      {"1900 : -2.7\n2000 : 1e20\n", dteDeltaTOutOfRange, "Line 2: Delta T out of range."},
      {"1900 : 1\n\n3001 : 70\n", dteOutOfRange, "Line 3: JD or year out of range."},
      {"624999 : 1\n", dteOutOfRange, "Line 1: JD or year out of range."},
      {"2817000.5 : 1\n", dteOutOfRange, "Line 1: JD or year out of range."},
      {"1900 : 1\n1900.0 : 2\n", dteNotAscending, "Line 2: No ascending order."},
      {"2000.0 : 63.83\n2451544.5 : 63.83\n", dteNotAscending, "Line 2: No ascending order."},
      {"1950 : 1\n1900 : 2\n", dteNotAscending, "Line 2: No ascending order."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const auto path = Write(c.content);
    std::string message;
    EXPECT_EQ(Load(path, &message), c.code);
    // The full message is a fixed heading, then the line's text, then the file's path, joined by
    // "\r\n".
    EXPECT_EQ(message, std::string("Error reading delta-T table:\r\n") + c.ending + "\r\n" + path);
  }
}

// Opening a FIFO that has no writer would normally block. Here it must be refused as not found,
// both by the loader and when replacing the internal table.
TEST_F(DeltaTTableFile, AFifoIsRefusedWithoutWaitingForAWriter) {
  const auto fifo = std::filesystem::temp_directory_path() / "qv_deltat_fifo";
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string message;
  EXPECT_EQ(Load(fifo.string(), &message), dteFileNotFound);
  TInternalDeltaTTable internal;
  EXPECT_FALSE(ReplaceInternalDeltaTTable(internal, fifo));
  std::filesystem::remove(fifo);
}

// A file without a single value (empty, or comments and blank lines only) is refused:
// taken, it would give no Delta T at all.
TEST_F(DeltaTTableFile, AFileWithoutValuesIsRefused) {
  // The three contents are an empty file, blank lines only, and comments with a whitespace-only
  // line.
  for (const char* content : {"", "\n\n", "! only a comment\n   \n! and another\n"}) {
    SCOPED_TRACE(content);
    const auto path = Write(content);
    std::string message;
    EXPECT_EQ(Load(path, &message), dteNoValues);
    EXPECT_EQ(message, "Error reading delta-T table:\r\nThe file holds no values.\r\n" + path);
  }
}

TEST_F(DeltaTTableFile, MissingFileIsNotFound) {
  const auto path = (folder_ / "no such table").string();
  std::string message;
  EXPECT_EQ(Load(path, &message), dteFileNotFound);
  EXPECT_EQ(message, "Error reading delta-T table:\r\nFile not found:\r\n" + path);
  // A directory path is refused with the same code as a missing file.
  EXPECT_EQ(Load(folder_.string()), dteFileNotFound);  // a folder is no table
}

TEST_F(DeltaTTableFile, HoldsSixThousandEntriesAndRefusesTheNext) {
  std::string content = "! 6000 entries\n";
  // Julian days from 626000.5 upward keep the entries ascending. A comment block after every
  // thousandth entry checks that only value lines fill the capacity.
  for (int i = 0; i < kDeltaTTableCapacity; ++i) {
    content += std::to_string(626000 + i) + ".5 : " + std::to_string(i) + "\n";
    if (i % 1000 == 0) content += "\n! comment lines do not count\n";
  }
  ASSERT_EQ(Load(Write(content)), dteNone);
  EXPECT_EQ(table_.NumValues, kDeltaTTableCapacity);

  const int linesSoFar = table_.LineNumber;
  std::string message;
  // The appended comment and blank line still advance the count, so the refused value is reported
  // at linesSoFar + 3.
  EXPECT_EQ(Load(Write(content + "! fine\n\n2800000.5 : 1\n"), &message), dteTooMuchData);
  EXPECT_EQ(table_.LineNumber, linesSoFar + 3);
  EXPECT_NE(message.find("Line " + std::to_string(linesSoFar + 3) + ": Too much data."), std::string::npos);
}

TEST_F(DeltaTTableFile, AFailedLoadForgetsThePreviousTable) {
  ASSERT_EQ(Load(Write("1900 : 1\n", "good")), dteNone);
  EXPECT_EQ(Load(Write("1900 : x\n", "bad")), dteSyntaxError);
  // The refusal also discards the table loaded from "good" instead of keeping it.
  EXPECT_FALSE(HasDeltaTValues(table_));
}

TEST(DeltaTFromTable, InterpolatesLinearlyAndIsConstantBeyondTheEnds) {
  // Many uneven entries, so that the bisection and the scan both take part.
  TDeltaTTable table;
  // Filled in place, this table bypasses the reader's checks. Steps of 365 days plus an offset of
  // 0 to 180 days stay ascending, and the smallest step is 365 - 180 = 185 days.
  table.IsLoaded = true;
  table.NumValues = 5000;
  for (int i = 0; i < table.NumValues; ++i) {
    table.Values[static_cast<size_t>(i)] = {static_cast<float>(700000.5 + 365.0 * i + (i % 7) * 30.0),
                                            static_cast<float>(std::sin(i * 0.37) * 100.0)};
  }
  const auto& v = table.Values;
  // Before the first entry and after the last, the result is clamped to that end's value.
  EXPECT_NEAR(DeltaTFromTable(table, 600000.0), v[0].DeltaT * kSecond, 1e-12);
  EXPECT_NEAR(DeltaTFromTable(table, 2800000.0), v[4999].DeltaT * kSecond, 1e-12);
  for (int i = 1; i < table.NumValues; i += 37) {
    const auto& a = v[static_cast<size_t>(i - 1)];
    const auto& b = v[static_cast<size_t>(i)];
    // Fractions 0, 0.25 and 0.999 of each sampled interval must lie on the straight line between
    // its two entries. The fraction 0.999 probes just below the next entry.
    for (double f : {0.0, 0.25, 0.999}) {
      const double jd = a.JD + f * (b.JD - a.JD);
      const double expected = (a.DeltaT + f * (b.DeltaT - a.DeltaT)) * kSecond;
      ASSERT_NEAR(DeltaTFromTable(table, jd), expected, 1e-5 * kSecond) << "entry " << i << " f " << f;
    }
    // At an entry's own JD the result must equal that entry's value.
    ASSERT_NEAR(DeltaTFromTable(table, b.JD), b.DeltaT * kSecond, 1e-9 * kSecond);
  }
}

}  // namespace
}  // namespace qv
