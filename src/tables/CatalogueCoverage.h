#pragma once
// What a catalogue was built for, as its metadata says (the builder records the years
// and the tables it built), and what a table asks for beyond that: such a table is cut
// short or empty, which must not pass for a result.
#include <map>
#include <set>
#include <string>

namespace qv {

struct TCatalogueCoverage {
  bool Known = false;  // the metadata names the years and the tables
  int YearFrom = 0;
  int YearTo = 0;
  std::set<std::string> Tables;  // "Table_05", ...
  std::string BuilderVersion;    // empty when not recorded
};

// The coverage from the metadata entries YearFrom, YearTo, Tables ("Table_04,Table_05")
// and BuilderVersion; not Known when one of the first three is missing or does not read.
TCatalogueCoverage CatalogueCoverage(const std::map<std::string, std::string>& metadata);

// What a table that read the catalogue tables `tables` for the years firstYear..lastYear
// misses, as a sentence ("The catalogue holds the years 1990 to 2030 only; this table
// asks for 1900 to 1950." or "The catalogue holds no Table_05; ..."); "" when the
// catalogue covers it or its coverage is not known.
std::string CoverageGap(const TCatalogueCoverage& coverage, const std::set<std::string>& tables, int firstYear,
                        int lastYear);

}  // namespace qv
