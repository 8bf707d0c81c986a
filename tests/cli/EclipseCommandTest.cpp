#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"

namespace {

struct CommandRun {
  int code;
  std::string out, err;
};

CommandRun Eclipse(std::vector<std::string> args) {
  args.insert(args.begin(), "eclipse");
  std::ostringstream out, err;
  const int code = qv::cli::RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The eclipse of 2017 August 21 by date, with its canon row, elements and the local
// circumstances at Hopkinsville, Kentucky (inside the path of totality).
TEST(EclipseCommand, ByDateWithObserver) {
  const CommandRun r = Eclipse({"--date", "2017-08-21", "--observer", "36.97,-87.67"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "lunation: 218\nsaros: 145\ntype: T\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "greatest_eclipse_at: 37.0N 87.7W\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "elements_t0_td: 2017-08-21 18:00:00 (T0 = 18 h)\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "local_eclipse: total\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "second_contact_ut: 2017-08-21 18:2")) << r.out;
}

// The same eclipse by its catalogue number; a site far from the path sees none.
TEST(EclipseCommand, ByCatalogueNumberSameEclipse) {
  const CommandRun byDate = Eclipse({"--date", "2017-08-21"});
  ASSERT_EQ(byDate.code, 0) << byDate.err;
  const auto pos = byDate.out.find("catalogue_number: ");
  ASSERT_NE(pos, std::string::npos);
  const std::string number = byDate.out.substr(pos + 18, byDate.out.find('\n', pos) - pos - 18);
  const CommandRun byNumber = Eclipse({"--catalogue-number", number, "--observer", "-33.9,18.4"});
  ASSERT_EQ(byNumber.code, 0) << byNumber.err;
  EXPECT_EQ(byNumber.out.substr(0, byDate.out.size()), byDate.out);
  EXPECT_TRUE(Has(byNumber.out, "local_eclipse: none\n")) << byNumber.out;
}

// Catalogue numbers are those of NASA's canon: 9546 is the eclipse of 2017 August 21
// there; the partial eclipse of -1661 September 21 is not in that canon and has none;
// the canon's number 1174 belongs to a partial eclipse this ephemeris does not find.
TEST(EclipseCommand, NasaCatalogueNumbers) {
  const CommandRun byNumber = Eclipse({"--catalogue-number", "9546"});
  ASSERT_EQ(byNumber.code, 0) << byNumber.err;
  EXPECT_TRUE(Has(byNumber.out, "catalogue_number: 9546\ngreatest_eclipse_td: 2017-08-21 18:")) << byNumber.out;
  const CommandRun unlisted = Eclipse({"--date", "-1661-09-21"});
  ASSERT_EQ(unlisted.code, 0) << unlisted.err;
  EXPECT_TRUE(Has(unlisted.out, "catalogue_number: none (not in NASA's canon)\n")) << unlisted.out;
  EXPECT_TRUE(Has(unlisted.out, "greatest_eclipse_td: -1661-09-21 ")) << unlisted.out;
  const CommandRun unfound = Eclipse({"--catalogue-number", "1174"});
  EXPECT_EQ(unfound.code, 1);
  EXPECT_TRUE(Has(unfound.err, "no solar eclipse with catalogue number 1174: the canon's eclipse of "
                               "that number (lunation -43434) is a marginal partial eclipse"))
      << unfound.err;
}

TEST(EclipseCommand, InputErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{}, "give either --catalogue-number or --date"},
      {{"--date", "2017-08-21", "--catalogue-number", "5"}, "give either"},
      {{"--date", "2017-09-20"}, "no solar eclipse of the canon within 20 days"},
      {{"--date", "2017-13-01"}, "--date:"},
      {{"--catalogue-number", "0"}, "must be 1 or more"},
      {{"--catalogue-number", "99999"}, "no solar eclipse with catalogue number 99999"},
      {{"--catalogue-number", "9223372036854775807"}, "no solar eclipse with catalogue number 9223372036854775807"},
  };
  for (const Case& c : cases) {
    const CommandRun r = Eclipse(c.args);
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_TRUE(Has(r.err, c.message)) << r.err;
  }
}

}  // namespace
