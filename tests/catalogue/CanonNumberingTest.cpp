// Catalogue numbers of the eclipse canons: the numbering from marks on a small fixture,
// the marks against the engine's eclipses over the whole canon, and the numbers against
// NASA's canons of 1801..2200 (skipped without the shared reference folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/CanonNumbering.h"
#include "catalogue/LunarEclipseCanon.h"
#include "catalogue/LunarEclipseSearch.h"
#include "catalogue/SolarEclipseCanon.h"
#include "catalogue/SolarEclipseSearch.h"

namespace qv {
namespace {

std::vector<int> Numbers(std::span<const TCanonNumberMark> marks, long start,
                         const std::vector<long>& lunations) {
  TCanonNumbering numbering(marks, start);
  std::vector<int> numbers;
  for (long k : lunations)
    if (k >= numbering.StartLunation()) numbers.push_back(numbering.Next(k));
  return numbers;
}

// A canon of eclipses at lunations 10, 16, 22, ... with marks at 10 (number 1) and 70
// (number 11): between them the numbers count on one by one.
TEST(CanonNumbering, CountsOnFromAMark) {
  const TCanonNumberMark marks[] = {{10, 1}, {70, 11}};
  const std::vector<long> ours = {10, 16, 22, 28, 34, 40, 46, 52, 58, 64, 70, 76};
  EXPECT_EQ(Numbers(marks, 0, ours), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(Numbers(marks, 80, ours), (std::vector<int>{11, 12}));  // from the later mark
}

// The engine's set differs from the canon's by one marginal eclipse. With a mark for it
// the numbers stay the canon's on both sides; without one they drift by one until the
// next numbered mark and fall back in step there, and the difference is counted.
TEST(CanonNumbering, ResynchronisesAfterAnExtraOrMissingEclipse) {
  // The canon: 10, 16, 22, 28, 34, 40, 46, 52 numbered 1..8. The engine also finds 23.
  const std::vector<long> withExtra = {10, 16, 22, 23, 28, 34, 40, 46, 52};
  // The engine does not find 28 (the canon's number 4).
  const std::vector<long> withMissing = {10, 16, 22, 34, 40, 46, 52};
  struct Case {
    const char* what;
    std::vector<TCanonNumberMark> marks;
    std::vector<long> ours;
    std::vector<int> numbers;
    int surplus, skipped;
  };
  const Case cases[] = {
      {"extra, marked", {{10, 1}, {23, 0}, {52, 8}}, withExtra, {1, 2, 3, 0, 4, 5, 6, 7, 8}, 0, 0},
      {"extra, unmarked", {{10, 1}, {40, 6}}, withExtra, {1, 2, 3, 4, 5, 0, 6, 7, 8}, 1, 0},
      {"missing, marked", {{10, 1}, {28, 4}, {52, 8}}, withMissing, {1, 2, 3, 5, 6, 7, 8}, 0, 0},
      {"missing, unmarked", {{10, 1}, {46, 7}}, withMissing, {1, 2, 3, 4, 5, 7, 8}, 0, 1},
  };
  for (const Case& c : cases) {
    TCanonNumbering numbering(c.marks, 10);
    std::vector<int> numbers;
    for (long k : c.ours) numbers.push_back(numbering.Next(k));
    EXPECT_EQ(numbers, c.numbers) << c.what;
    EXPECT_EQ(numbering.Surplus(), c.surplus) << c.what;
    EXPECT_EQ(numbering.Skipped(), c.skipped) << c.what;
  }
}

// Starting anywhere gives the numbers of a walk from the first mark: the start is the
// numbered mark at or before the lunation asked, and 0 marks are never a start.
TEST(CanonNumbering, NumbersDoNotDependOnTheStart) {
  const TCanonNumberMark marks[] = {{10, 1}, {23, 0}, {28, 4}, {52, 8}};
  const std::vector<long> ours = {10, 16, 22, 23, 34, 40, 46, 52, 58};
  const std::vector<int> all = Numbers(marks, 10, ours);
  EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 0, 5, 6, 7, 8, 9}));
  for (long start : {5L, 10L, 23L, 27L, 28L, 30L, 52L, 60L}) {
    const TCanonNumbering numbering(marks, start);
    const std::vector<int> tail = Numbers(marks, start, ours);
    ASSERT_LE(tail.size(), all.size()) << start;
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), all.end() - static_cast<std::ptrdiff_t>(tail.size())))
        << "start " << start << " -> " << numbering.StartLunation();
  }
}

// The marks of both canons: in lunation order, numbers rising, the first one numbered.
TEST(CanonNumberMarks, Ordered) {
  for (auto marks : {SolarCanonNumberMarks(), LunarCanonNumberMarks()}) {
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.front().FLunation, -49456);  // -1999 June, both canons' first eclipse
    EXPECT_EQ(marks.front().FNumber, 1);
    int last = 0;
    for (std::size_t i = 1; i < marks.size(); ++i) {
      EXPECT_LT(marks[i - 1].FLunation, marks[i].FLunation) << i;
      if (marks[i].FNumber == 0) continue;
      EXPECT_GT(marks[i].FNumber, last) << i;
      last = marks[i].FNumber;
    }
  }
}

// The engine's eclipses of the whole canon fit the marks: no eclipse left over between
// two numbered marks, no number of the canon passed over unmarked, every 0 mark an
// eclipse of the engine. A change of the engine that gains or loses a marginal eclipse
// fails here; tools/canon_numbers.py lists the marks anew.
TEST(CanonNumberMarks, FitTheEnginesEclipses) {
  struct Canon {
    const char* name;
    std::span<const TCanonNumberMark> marks;
    bool (*occurs)(TEphemerisContext&, long);
    int count;  // eclipses the engine finds, the canon's last number
  };
  const Canon canons[] = {
      {"solar", SolarCanonNumberMarks(), SolarEclipseOccurs, 11898},
      {"lunar", LunarCanonNumberMarks(), LunarEclipseOccurs, 12064},
  };
  constexpr long kLastLunation = 12379;  // new moon of 3000 November, full moon of December
  for (const Canon& c : canons) {
    TEphemerisContext ctx;
    TCanonNumbering numbering(c.marks, c.marks.front().FLunation);
    std::map<long, int> given;
    int last = 0;
    for (long k = numbering.StartLunation(); k <= kLastLunation; ++k) {
      if (!c.occurs(ctx, k)) continue;
      given[k] = numbering.Next(k);
      if (given[k] != 0) last = given[k];
    }
    EXPECT_EQ(numbering.Surplus(), 0) << c.name;
    EXPECT_EQ(numbering.Skipped(), 0) << c.name;
    EXPECT_EQ(last, c.count) << c.name;
    for (const TCanonNumberMark& m : c.marks) {
      if (m.FNumber == 0) {
        EXPECT_TRUE(given.count(m.FLunation)) << c.name << " " << m.FLunation;
      }
    }
  }
}

// NASA's canons of 1801..2200 from the shared reference folder: (lunation, number).
std::map<long, int> NasaSolarNumbers() {
  std::map<long, int> numbers;
  std::ifstream in(std::string(QV_SHARED_DIR) + "/reference/nasa/solar-canon-1801-2200.txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream s(line);
    int catNo = 0, plate = 0, year = 0, day = 0, dt = 0;
    long lunation = 0;
    std::string month, time;
    if (s >> catNo >> plate >> year >> month >> day >> time >> dt >> lunation)
      numbers[lunation] = catNo;
  }
  return numbers;
}

std::map<long, int> NasaLunarNumbers() {
  std::map<long, int> numbers;
  std::ifstream in(std::string(QV_SHARED_DIR) + "/reference/nasa/lunar-canon-1801-2200.csv");
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
    if (f.size() > 4) numbers[std::stol(f[4])] = std::stoi(f[0]);
  }
  return numbers;
}

// Every eclipse of the engine's canon, numbered by one walk from the first mark as the
// catalogue builder numbers them: (lunation, number).
std::map<long, int> WalkCanon(std::span<const TCanonNumberMark> marks, bool (*occurs)(TEphemerisContext&, long)) {
  constexpr long kLastLunation = 12379;
  TEphemerisContext ctx;
  TCanonNumbering numbering(marks, marks.front().FLunation);
  std::map<long, int> given;
  for (long k = numbering.StartLunation(); k <= kLastLunation; ++k)
    if (occurs(ctx, k)) given[k] = numbering.Next(k);
  return given;
}

// NASA's numbers of lunar eclipses far from 1801..2200, read from the canon's own
// list: both sides of each place where the two canons differ by an eclipse, and some
// between them. An eclipse gained and one lost between two numbered marks leave the
// marks' counts right and shift every number in between; these catch such a run.
struct TNasaNumber {
  long FLunation;
  int FNumber;
};
constexpr TNasaNumber kNasaLunarNumbers[] = {
    {-37572, 2342}, {-37560, 2344}, {-37554, 2345},  // -1038 .. -1037
    {-36234, 2591},                                  // -930
    {-34379, 2930}, {-34374, 2931}, {-34368, 2933},  // -780 .. -779
    {-33100, 3179}, {-31920, 3424},                  // -677, -581
    {-26016, 4557}, {-26011, 4558}, {-26005, 4560},  // -104 .. -103
    {-24807, 4806},                                  // -6
    {-24015, 4969}, {-24009, 4970}, {-24003, 4971},  // 58 .. 59
    {-22753, 5218},                                  // 160
};

// The whole canon walked once: every eclipse of NASA's 1801..2200 and every number
// above carries NASA's number, and a number NASA gives is not given twice.
TEST(CanonNumbersAgainstNasa, WholeCanonWalkCarriesNasasNumbers) {
  const std::map<long, int> solarNasa = NasaSolarNumbers(), lunarNasa = NasaLunarNumbers();
  if (solarNasa.empty() || lunarNasa.empty())
    GTEST_SKIP() << "NASA canons not found under " << QV_SHARED_DIR << "/reference/nasa";
  std::map<long, int> lunarChecks = lunarNasa;
  for (const TNasaNumber& n : kNasaLunarNumbers) lunarChecks[n.FLunation] = n.FNumber;
  struct Canon {
    const char* name;
    std::map<long, int> ours;
    const std::map<long, int>& nasa;
  };
  const Canon canons[] = {
      {"solar", WalkCanon(SolarCanonNumberMarks(), SolarEclipseOccurs), solarNasa},
      {"lunar", WalkCanon(LunarCanonNumberMarks(), LunarEclipseOccurs), lunarChecks},
  };
  for (const Canon& c : canons) {
    int wrong = 0;
    for (const auto& [lunation, number] : c.nasa) {
      const auto it = c.ours.find(lunation);
      if (it == c.ours.end() || it->second != number) {
        if (++wrong <= 5)
          ADD_FAILURE() << c.name << ", lunation " << lunation << ": NASA " << number << ", ours "
                        << (it == c.ours.end() ? std::string("none") : std::to_string(it->second));
      }
    }
    EXPECT_EQ(wrong, 0) << c.name << ": " << c.nasa.size() << " NASA numbers compared";
    std::map<int, int> uses;
    for (const auto& [lunation, number] : c.ours)
      if (number != 0) ++uses[number];
    for (const auto& [number, count] : uses) EXPECT_EQ(count, 1) << c.name << " number " << number;
  }
}

// Sample eclipses every twenty years of 1801..2200, each canon computed for its own year
// only (so numbered from the nearest mark), carry NASA's number.
TEST(CanonNumbersAgainstNasa, SampleYears1801To2200) {
  const std::map<long, int> solar = NasaSolarNumbers(), lunar = NasaLunarNumbers();
  if (solar.empty() || lunar.empty())
    GTEST_SKIP() << "NASA canons not found under " << QV_SHARED_DIR << "/reference/nasa";
  ASSERT_EQ(solar.size(), 929u);
  ASSERT_EQ(lunar.size(), 944u);
  TEphemerisContext ctx;
  int compared = 0;
  for (int year = 1801; year <= 2200; year += 20) {
    for (const TSolarCanonEntry& e : SolarEclipseCanon(ctx, year, year)) {
      const auto it = solar.find(e.FEclipse.FLunation);
      ASSERT_NE(it, solar.end()) << "solar eclipse of lunation " << e.FEclipse.FLunation;
      EXPECT_EQ(e.FCatNo, it->second) << "solar, lunation " << e.FEclipse.FLunation;
      ++compared;
    }
    for (const TLunarEclipseCanonEntry& e :
         LunarEclipseCanon(ctx, year, year, ComputedSolarEclipseKind)) {
      const auto it = lunar.find(e.FEvent.FLunation);
      ASSERT_NE(it, lunar.end()) << "lunar eclipse of lunation " << e.FEvent.FLunation;
      EXPECT_EQ(e.FCatNo, it->second) << "lunar, lunation " << e.FEvent.FLunation;
      ++compared;
    }
  }
  EXPECT_GT(compared, 80);  // about 2.3 solar and 2.4 lunar eclipses a year
}

}  // namespace
}  // namespace qv
