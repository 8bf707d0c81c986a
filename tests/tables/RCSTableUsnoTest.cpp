// Rise and set times of the Sun and the Moon in the rise/culmination/set table against
// the USNO tables (UT, to the minute) of ../shared/reference/usno/rise-set.txt: every
// site and year of the file, read from the grid as the user sees it (UT, times to the
// minute).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tables/RCSTableTestSupport.h"

namespace qv {
namespace {

const std::filesystem::path kReferenceFile =
    std::filesystem::path(QV_SHARED_DIR) / "reference" / "usno" / "rise-set.txt";

// Largest accepted difference, minutes (both sides are rounded to the minute).
constexpr int kToleranceMinutes = 1;

struct TUsnoEvent {
  std::string Date;  // "1944-01-01", UT
  int Minutes;       // of the day, UT
  bool Rise;
  int Month;
};

// One site and year of the reference file.
struct TUsnoSite {
  std::string Body;
  double EastLon = 0, Lat = 0;
  int Year = 0;
  std::vector<TUsnoEvent> Events;
};

std::vector<TUsnoSite> ReadUsnoSites() {
  std::ifstream in(kReferenceFile);
  std::map<std::tuple<std::string, double, double, int>, TUsnoSite> sites;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string body, stamp, kind;
    double lon = 0, lat = 0;
    if (!(fields >> body >> lon >> lat >> stamp >> kind) || stamp.size() < 16) continue;
    const int year = std::stoi(stamp.substr(0, 4));
    TUsnoSite& site = sites[{body, lon, lat, year}];
    site.Body = body;
    site.EastLon = lon;
    site.Lat = lat;
    site.Year = year;
    site.Events.push_back({stamp.substr(0, 10),
                           std::stoi(stamp.substr(11, 2)) * 60 + std::stoi(stamp.substr(14, 2)),
                           kind == "r", std::stoi(stamp.substr(5, 2))});
  }
  std::vector<TUsnoSite> result;
  for (auto& [key, site] : sites) result.push_back(std::move(site));
  return result;
}

// "HH:MM" lines of a cell as minutes of the day.
std::vector<int> CellMinutes(const std::string& text) {
  std::vector<int> minutes;
  size_t start = 0;
  while (start + 5 <= text.size()) {
    minutes.push_back(std::stoi(text.substr(start, 2)) * 60 + std::stoi(text.substr(start + 3, 2)));
    const size_t next = text.find("\r\n", start);
    if (next == std::string::npos) break;
    start = next + 2;
  }
  return minutes;
}

class RCSTableUsnoTest : public test::RCSTableFixture {
 protected:
  // Differences (minutes) of the reference events of months first..first+count-1 of
  // every site; a reference event without a table event counts as a miss (a large
  // difference).
  std::vector<int> Differences(int firstMonth, int months) {
    std::vector<int> all;
    std::map<std::string, std::vector<int>> byBody;
    for (const TUsnoSite& site : ReadUsnoSites()) {
      SCOPED_TRACE(site.Body + " " + std::to_string(site.Year));
      SetObserver(site.Lat, site.EastLon);
      SetMonths(site.Year, firstMonth, months);
      FEngine->SetTimeFmt(tfDate);
      Calculate(site.Body == "Sun" ? bcSun : bcMoon);
      std::map<std::string, int> rows;
      for (int r = 0; r < DataRows(); ++r) rows[Cell(0, r)] = r;
      const int setColumn = site.Body == "Sun" ? 5 : 9;
      for (const TUsnoEvent& event : site.Events) {
        if (event.Month < firstMonth || event.Month >= firstMonth + months) continue;
        // The event's row and its neighbours: an event a few seconds from midnight may
        // lie on the other side of it in one of the two tables.
        int best = 24 * 60;
        const auto row = rows.find(event.Date);
        if (row != rows.end())
          for (int dayOffset : {-1, 0, 1}) {
            const int r = row->second + dayOffset;
            if (r < 0 || r >= DataRows()) continue;
            for (int m : CellMinutes(Cell(event.Rise ? 1 : setColumn, r)))
              best = std::min(best, std::abs(m + dayOffset * 24 * 60 - event.Minutes));
          }
        if (best > kToleranceMinutes)
          std::printf("  %s %s %s %02d:%02d: %d min\n", site.Body.c_str(), event.Date.c_str(),
                      event.Rise ? "rise" : "set", event.Minutes / 60, event.Minutes % 60, best);
        all.push_back(best);
        byBody[site.Body].push_back(best);
      }
    }
    for (const auto& [body, diffs] : byBody) {
      std::printf("%s: ", body.c_str());
      Report(diffs);
    }
    std::printf("all: ");
    return all;
  }

  static void Report(std::vector<int> diffs) {
    std::sort(diffs.begin(), diffs.end());
    const auto within = std::count_if(diffs.begin(), diffs.end(),
                                      [](int d) { return d <= kToleranceMinutes; });
    std::printf("events %zu, within %d min %.2f %%, median %d, 95th percentile %d, max %d min\n",
                diffs.size(), kToleranceMinutes, 100.0 * within / diffs.size(),
                diffs[diffs.size() / 2], diffs[diffs.size() * 95 / 100], diffs.back());
  }

  static double ShareWithin(const std::vector<int>& diffs) {
    return static_cast<double>(std::count_if(diffs.begin(), diffs.end(),
                                             [](int d) { return d <= kToleranceMinutes; })) /
           static_cast<double>(diffs.size());
  }
};

// Two months of every site (the whole file: DISABLED_WholeYears).
TEST_F(RCSTableUsnoTest, SunAndMoonWithinAMinute) {
  if (!std::filesystem::exists(kReferenceFile))
    GTEST_SKIP() << "USNO reference " << kReferenceFile << " not found";
  const std::vector<int> diffs = Differences(6, 2);
  ASSERT_GT(diffs.size(), 500u);
  Report(diffs);
  EXPECT_GE(ShareWithin(diffs), 0.99);
}

TEST_F(RCSTableUsnoTest, DISABLED_WholeYears) {
  if (!std::filesystem::exists(kReferenceFile))
    GTEST_SKIP() << "USNO reference " << kReferenceFile << " not found";
  const std::vector<int> diffs = Differences(1, 12);
  Report(diffs);
  EXPECT_GE(ShareWithin(diffs), 0.99);
}

}  // namespace
}  // namespace qv
