#include <gtest/gtest.h>

#include <sstream>

#include "cli/ArgParser.h"
#include "cli/Commands.h"

using qv::cli::ArgParser;
using qv::cli::CliError;

TEST(ArgParser, ReadsValuesFlagsAndPositionals) {
  ArgParser p({"--jd", "2451545", "--format=iso", "--seconds", "extra", "--jd", "1"},
              {"jd", "format"}, {"seconds"});
  EXPECT_EQ(p.Values("jd").size(), 2u);
  EXPECT_EQ(*p.Value("jd"), "1");
  EXPECT_EQ(*p.Value("format"), "iso");
  EXPECT_TRUE(p.Has("seconds"));
  EXPECT_FALSE(p.Has("shift"));
  ASSERT_EQ(p.Positional().size(), 1u);
  EXPECT_EQ(p.Positional()[0], "extra");
}

TEST(ArgParser, RejectsUnknownOptionsMissingValuesAndBadNumbers) {
  EXPECT_THROW(ArgParser({"--nope"}, {}, {}), CliError);
  EXPECT_THROW(ArgParser({"--jd"}, {"jd"}, {}), CliError);
  EXPECT_THROW(ArgParser({"--flag=1"}, {}, {"flag"}), CliError);
  EXPECT_THROW(ArgParser::ParseNumber("12x", "--jd"), CliError);
  EXPECT_THROW(ArgParser::ParseNumber("", "--jd"), CliError);
  EXPECT_THROW(ArgParser::ParseInteger("1.5", "--days"), CliError);
  EXPECT_DOUBLE_EQ(ArgParser::ParseNumber("-1.5e3", "x"), -1500.0);
}

TEST(RunCli, UnknownCommandIsAUsageError) {
  std::ostringstream out, err;
  EXPECT_EQ(qv::cli::RunCli({"frobnicate"}, out, err), 2);
  EXPECT_NE(err.str().find("unknown command"), std::string::npos);
}
