#include "tables/ElongationsGenerator.h"

#include <vector>

#include "tables/CatalogueQueries.h"
#include "tables/GeneratorCells.h"
#include "tables/PhenomenaColumns.h"
#include "tables/TableEngine.h"

namespace qv {

namespace {

constexpr int kColumnCount = 38;

const std::vector<TPhenomenonColumn>& Columns() {
  static const std::vector<TPhenomenonColumn> columns = {
      {0, pkInstant, "Instant of superior conjunction", "JDSup"},
      {1, pkPosition, "Superior conjunction", "lSup", "bSup", 0},
      {3, pkDistance, "Superior conjunction / Geocentric distance", "rSup"},
      {4, pkTimeSpan, "Synodic period (sup. conjunction - sup. conjunction)", "dJDSup", nullptr, -1,
       "Period"},
      {5, pkInstant, "Furthest from Earth", "JDSup1"},
      {6, pkPosition, "Furthest from Earth", "lSup1", "bSup1", 5},
      {8, pkDistance, "Furthest from Earth / Geocentric distance", "rSup1"},
      {9, pkInstant, "Instant of inferior conjunction", "JDInf"},
      {10, pkPosition, "Inferior conjunction", "lInf", "bInf", 9},
      {12, pkDistance, "Inferior conjunction / Geocentric distance", "rInf"},
      {13, pkTimeSpan, "Period (inf. conjunction - inf. conjunction)", "dJDInf", nullptr, -1,
       "Period"},
      {14, pkInstant, "Nearest to Earth", "JDInf1"},
      {15, pkPosition, "Nearest to Earth", "lInf1", "bInf1", 14},
      {17, pkDistance, "Nearest to Earth / Geocentric distance", "rInf1"},
      {18, pkInstant, "Instant of greatest eastern elongation", "JDEE"},
      {19, pkPosition, "Greatest eastern elongation", "lEE", "bEE", 18},
      {21, pkDistance, "Greatest eastern elongation / Geocentric distance", "rEE"},
      {22, pkMagnitude, "Greatest eastern elongation / Visual magnitude", "magEE"},
      {23, pkElongation, "Greatest eastern elongation", "ElongEE"},
      {24, pkInstant, "Instant of greatest western elongation", "JDWE"},
      {25, pkPosition, "Greatest western elongation", "lWE", "bWE", 24},
      {27, pkDistance, "Greatest western elongation / Geocentric distance", "rWE"},
      {28, pkMagnitude, "Greatest western elongation / Visual magnitude", "magWE"},
      {29, pkElongation, "Greatest western elongation", "ElongWE"},
      {30, pkInstant, "Instant of passage of first station", "JDS1"},
      {31, pkTimeSpan, "First station / time from inf. conjunction", "dJDS1", nullptr, -1,
       "from con."},
      {32, pkPosition, "First station", "lS1", "bS1", 30},
      {34, pkInstant, "Instant of passage of second station", "JDS2"},
      {35, pkTimeSpan, "Second station / time from inf. conjunction", "dJDS2", nullptr, -1,
       "from con."},
      {36, pkPosition, "Second station", "lS2", "bS2", 34},
  };
  return columns;
}

}  // namespace

void TElongationsGenerator::WriteHeader(TTableEngine& engine) {
  engine.BeginHeader(kColumnCount);
  engine.GroupCaption(0, 4, "Superior conjunction");
  engine.GroupCaption(5, 8, "Furthest from Earth");
  engine.GroupCaption(9, 13, "Inferior conjunction");
  engine.GroupCaption(14, 17, "Nearest to Earth");
  engine.GroupCaption(18, 23, "Greatest eastern elong.");
  engine.GroupCaption(24, 29, "Greatest western elong.");
  engine.GroupCaption(30, 33, "First station (direct -> retrograde)");
  engine.GroupCaption(34, 37, "Second station (retrograde -> direct)");
  WritePhenomenaCaptions(engine, Columns());
}

void TElongationsGenerator::Generate(TTableEngine& engine) {
  const std::uint8_t body = SelectGeneratorBody(engine, ttConjunctionsAndElongations);
  engine.SetEquinox(eqOfDate);
  // Every column but the instants.
  engine.SetPlotableCols({1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 19, 20, 21, 22, 23,
                          25, 26, 27, 28, 29, 31, 32, 33, 35, 36, 37});
  DefinePhenomenaColumns(engine, Columns());
  BuildPhenomenaQuery(engine.Query(), true, engine.GetSettings().JDStart,
                      engine.GetSettings().JDStop, body);
  std::vector<int> rightAligned;
  for (int col = 0; col < kColumnCount; ++col)
    if (col != 0 && col != 5 && col != 9 && col != 14 && col != 18 && col != 24 && col != 30 &&
        col != 34)
      rightAligned.push_back(col);
  GeneratePhenomenaRows(engine, Columns(), kColumnCount, rightAligned);
}

}  // namespace qv
