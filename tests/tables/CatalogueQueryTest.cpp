#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tables/CatalogueFixture.h"

namespace qv {
namespace {

using test::CatalogueFixture;

class CatalogueQueryTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    // Three solar eclipses of Table_08 (Saros 130, 131, 132).
    const char* insert =
        "INSERT INTO Table_08 (JD, deltaT, CatNo, LunaNum, SarosNum, EclType, Mag, Gamma, "
        "PathWidth) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    Exec(insert, {2451000.5, std::int64_t{64}, std::int64_t{9001}, std::int64_t{-20},
                  std::int64_t{130}, std::string("T"), std::int64_t{10300}, std::int64_t{-2000},
                  std::string("120")});
    Exec(insert, {2451100.5, std::int64_t{64}, std::int64_t{9002}, std::int64_t{-17},
                  std::int64_t{131}, std::string("A"), std::int64_t{9500}, std::int64_t{3000},
                  std::string("-")});
    Exec(insert, {2451200.5, std::int64_t{64}, std::int64_t{9003}, std::int64_t{-14},
                  std::int64_t{132}, std::string("P"), std::int64_t{4000}, std::int64_t{14000},
                  std::string("")});
  }

  std::vector<int> CatNos() {
    std::vector<int> result;
    for (FQuery.Open(); !FQuery.Eof(); FQuery.Next()) result.push_back(FQuery.FieldAsInteger("catno"));
    return result;
  }

  TCatalogueQuery FQuery;
};

TEST_F(CatalogueQueryTest, ReadsLineByLineQueriesInOrder) {
  FQuery.Connect(FFile);
  FQuery.AddLine("SELECT * FROM Table_08 WHERE (");
  FQuery.AddLine("(JD >= " + SqlFloatText(2451000.5) + ") AND");
  FQuery.AddLine("(JD <= " + SqlFloatText(2451150.0) + "))");
  FQuery.AddLine("ORDER BY JD");
  EXPECT_EQ(FQuery.GetSQL(),
            "SELECT * FROM Table_08 WHERE (\n(JD >= 2451000.5) AND\n(JD <= 2451150))\nORDER BY JD");
  FQuery.Open();
  ASSERT_FALSE(FQuery.Eof());
  EXPECT_EQ(FQuery.FieldAsString("ECLTYPE"), "T");  // names are not case-sensitive
  EXPECT_DOUBLE_EQ(FQuery.FieldAsFloat("Mag") / 10000, 1.03);
  EXPECT_EQ(FQuery.FieldAsString("PathWidth"), "120");
  FQuery.Next();
  EXPECT_EQ(FQuery.FieldAsInteger("CatNo"), 9002);
  EXPECT_FALSE(FQuery.FieldIsNull("PathWidth"));
  EXPECT_TRUE(FQuery.FieldIsNull("CentralDur"));
  FQuery.Next();
  EXPECT_TRUE(FQuery.Eof());
  EXPECT_THROW(FQuery.FieldAsFloat("JD"), ECatalogueError);  // no current record
}

TEST_F(CatalogueQueryTest, EmptyRangeGivesNoRecords) {
  FQuery.Connect(FFile);
  FQuery.AddLine("SELECT * FROM Table_08 WHERE (JD >= 2460000) ORDER BY JD");
  EXPECT_TRUE(CatNos().empty());
}

TEST_F(CatalogueQueryTest, UserListsAreBoundNotWrittenIntoTheText) {
  FQuery.Connect(FFile);
  FQuery.AddLine("SELECT * FROM Table_08 WHERE (");
  FQuery.AddIntegerListLine("(SAROSNUM IN (", " 130 , 132", ")) AND");
  FQuery.AddLine("(JD >= 0))");
  FQuery.AddLine("ORDER BY JD");
  EXPECT_EQ(FQuery.GetSQL(),
            "SELECT * FROM Table_08 WHERE (\n(SAROSNUM IN (?,?)) AND\n(JD >= 0))\nORDER BY JD");
  EXPECT_EQ(CatNos(), (std::vector<int>{9001, 9003}));

  // Text that is not a list of integers never reaches the database.
  TCatalogueQuery other;
  other.Connect(FFile);
  for (const char* bad : {"130) OR (1=1", "130,,131", "130,", "", "1e3"})
    EXPECT_THROW(other.AddIntegerListLine("(SAROSNUM IN (", bad, ")) AND"), ECatalogueError) << bad;
  EXPECT_EQ(other.GetSQL(), "");
}

TEST_F(CatalogueQueryTest, MissingFileTableAndColumnAreErrors) {
  EXPECT_THROW(FQuery.Connect(FFolder / "missing.db"), ECatalogueError);
  EXPECT_FALSE(std::filesystem::exists(FFolder / "missing.db"));  // read-only open creates nothing
  FQuery.Connect(FFile);
  FQuery.AddLine("SELECT * FROM Table_99");
  try {
    FQuery.Open();
    FAIL() << "a missing table must be refused";
  } catch (const ECatalogueError& e) {
    EXPECT_NE(std::string(e.what()).find("no such table: Table_99"), std::string::npos) << e.what();
  }
  FQuery.ClearSQL();
  FQuery.AddLine("SELECT * FROM Table_08 ORDER BY JD");
  FQuery.Open();
  try {
    FQuery.FieldAsFloat("Magnitude");
    FAIL() << "a missing column must be refused";
  } catch (const ECatalogueError& e) {
    EXPECT_STREQ(e.what(), "Field 'Magnitude' not found.");
  }
  EXPECT_THROW(FQuery.FieldAsFloat("qv_rowid"), ECatalogueError);  // the hidden row id is no field
}

TEST_F(CatalogueQueryTest, GarbageFileIsNoCatalogue) {
  const auto garbage = FFolder / "garbage.db";
  {
    std::FILE* f = std::fopen(garbage.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("this is not a database file, only some text to fill the header page....", f);
    std::fclose(f);
  }
  EXPECT_THROW(FQuery.Connect(garbage), ECatalogueError);
  EXPECT_FALSE(FQuery.IsConnected());
}

// Damaged number values are refused with the file, the row and the column, never read
// as 0 or passed on as infinite.
TEST_F(CatalogueQueryTest, TextOrInfiniteNumbersAreDamage) {
  Exec("UPDATE Table_08 SET Mag = 'abc' WHERE CatNo = 9001");
  Exec("UPDATE Table_08 SET Gamma = 9e999 WHERE CatNo = 9002");
  Exec("UPDATE Table_08 SET CatNo = 9e15 WHERE CatNo = 9003");
  FWriter.Disconnect();
  FQuery.Connect(FFile);
  FQuery.AddLine("SELECT * FROM Table_08 ORDER BY JD");
  FQuery.Open();
  const struct {
    const char* Column;
    bool Integer;
    const char* Message;
  } cases[] = {
      {"Mag", false, "in row 1 of Table_08, Mag holds \"abc\" instead of a number"},
      {"Gamma", false, "in row 2 of Table_08, Gamma is not a finite number"},
      {"CatNo", true, "in row 3 of Table_08, CatNo is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Column);
    ASSERT_FALSE(FQuery.Eof());
    try {
      if (c.Integer) FQuery.FieldAsInteger(c.Column);
      else FQuery.FieldAsFloat(c.Column);
      ADD_FAILURE() << "read";
    } catch (const ECatalogueError& e) {
      EXPECT_EQ(std::string(e.what()), "The catalogue " + FFile.string() + " is damaged: " + c.Message +
                                           " (build a new one with 'quorvane-cli catalogue build').");
    }
    EXPECT_NO_THROW(FQuery.FieldAsFloat("JD"));
    FQuery.Next();
  }
}

// A FIFO, a device or a folder is refused before the database library opens it (a FIFO
// would keep it waiting for a writer).
TEST_F(CatalogueQueryTest, OnlyARegularFileIsOpened) {
  const auto fifo = FFolder / "fifo.db";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::filesystem::path& file : {fifo, std::filesystem::path("/dev/zero"), FFolder}) {
    for (const TCatalogueQuery::TOpenMode mode : {TCatalogueQuery::omReadOnly, TCatalogueQuery::omCreate}) {
      try {
        FQuery.Connect(file, mode);
        ADD_FAILURE() << file << " was opened";
      } catch (const ECatalogueError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open the catalogue database " + file.string() + ": it is not a regular file");
      }
      EXPECT_FALSE(FQuery.IsConnected());
    }
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(CatalogueQueryTest, ScratchTableIsWritableOverAReadOnlyCatalogue) {
  FWriter.Disconnect();
  FQuery.Connect(FFile);  // read-only
  FQuery.AddLine("DELETE FROM Table_15");
  FQuery.ExecSQL();
  FQuery.ClearSQL();
  FQuery.AddLine("SELECT * FROM Table_15 ORDER BY JD");
  FQuery.Open();
  const double events[][2] = {{2455000.2, 0}, {2455000.5, 1}, {2455000.8, 2}, {2455001.2, 0},
                              {2455001.8, 2}};
  for (const auto& e : events)
    FQuery.Append({{"JD", e[0]}, {"Body", std::int64_t{10}}, {"Event", static_cast<std::int64_t>(e[1])},
                   {"Year", std::int64_t{2009}}, {"Month", std::int64_t{6}}});
  FQuery.ClearSQL();
  // Second pass: the time of each set since the latest rise.
  FQuery.AddLine("SELECT * FROM Table_15 WHERE BODY = 10 ORDER BY JD");
  double rise = -1;
  for (FQuery.Open(); !FQuery.Eof(); FQuery.Next()) {
    if (FQuery.FieldAsInteger("Event") == 0) rise = FQuery.FieldAsFloat("JD");
    if (FQuery.FieldAsInteger("Event") == 2 && rise > 0)
      FQuery.SetField("Delta", FQuery.FieldAsFloat("JD") - rise);
  }
  std::vector<double> deltas;
  for (FQuery.Open(); !FQuery.Eof(); FQuery.Next())
    if (!FQuery.FieldIsNull("Delta")) deltas.push_back(FQuery.FieldAsFloat("Delta"));
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_NEAR(deltas[0], 0.6, 1e-9);
  EXPECT_NEAR(deltas[1], 0.6, 1e-9);
  // The catalogue's own tables stay read-only.
  FQuery.ClearSQL();
  FQuery.AddLine("DELETE FROM Table_08");
  EXPECT_THROW(FQuery.ExecSQL(), ECatalogueError);
}

}  // namespace
}  // namespace qv
