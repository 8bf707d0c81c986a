#include "tables/OppositionsGenerator.h"

#include <vector>

#include "tables/CatalogueQueries.h"
#include "tables/GeneratorCells.h"
#include "tables/PhenomenaColumns.h"
#include "tables/TableEngine.h"

namespace qv {

namespace {

constexpr int kColumnCount = 28;
constexpr int kColumnCountWithoutStations = 20;

const std::vector<TPhenomenonColumn>& EventColumns() {
  static const std::vector<TPhenomenonColumn> columns = {
      {0, pkInstant, "Instant of conjunction", "JDC"},
      {1, pkPosition, "Conjunction", "lC", "bC", 0},
      {3, pkDistance, "Conjunction / Geocentric distance", "rC"},
      {4, pkTimeSpan, "Synodic period (conjunction - conjunction)", "dJDC", nullptr, -1, "Period"},
      {5, pkInstant, "Furthest from Earth", "JDC1"},
      {6, pkPosition, "Furthest from Earth", "lC1", "bC1", 5},
      {8, pkDistance, "Furthest from Earth / Geocentric distance", "rC1"},
      {9, pkInstant, "Instant of opposition", "JDO"},
      {10, pkPosition, "Opposition", "lO", "bO", 9},
      {12, pkDistance, "Opposition / Geocentric distance", "rO"},
      {13, pkMagnitude, "Opposition / Visual magnitude", "magO"},
      {14, pkTimeSpan, "Period (opposition - opposition)", "dJDO", nullptr, -1, "Period"},
      {15, pkInstant, "Nearest to Earth", "JDO1"},
      {16, pkPosition, "Nearest to Earth", "lO1", "bO1", 15},
      {18, pkDistance, "Nearest to Earth / Geocentric distance", "rO1"},
      {19, pkMagnitude, "Nearest to Earth / Visual magnitude", "magO1"},
  };
  return columns;
}

const std::vector<TPhenomenonColumn>& StationColumns() {
  static const std::vector<TPhenomenonColumn> columns = [] {
    std::vector<TPhenomenonColumn> all = EventColumns();
    all.insert(all.end(), {
        {20, pkInstant, "Instant of passage of first station", "JDS1"},
        {21, pkTimeSpan, "First station / time from opposition", "dJDS1", nullptr, -1, "from opp."},
        {22, pkPosition, "First station", "lS1", "bS1", 20},
        {24, pkInstant, "Instant of passage of second station", "JDS2"},
        {25, pkTimeSpan, "Second station / time from opposition", "dJDS2", nullptr, -1, "from opp."},
        {26, pkPosition, "Second station", "lS2", "bS2", 24},
    });
    return all;
  }();
  return columns;
}

std::uint8_t TableBody(const TTableEngine& engine) {
  return TableTypeBodyOnSelection(ttConjunctionsAndOppositions, engine.GetBody());
}

const std::vector<TPhenomenonColumn>& ColumnsFor(std::uint8_t body) {
  return TOppositionsGenerator::HasStations(body) ? StationColumns() : EventColumns();
}

}  // namespace

bool TOppositionsGenerator::HasStations(std::uint8_t body) {
  return body == bcMars || body == bcJupiter || body == bcSaturn;
}

void TOppositionsGenerator::WriteHeader(TTableEngine& engine) {
  const std::uint8_t body = TableBody(engine);
  const bool stations = HasStations(body);
  engine.BeginHeader(stations ? kColumnCount : kColumnCountWithoutStations);
  engine.GroupCaption(0, 4, "Conjunction");
  engine.GroupCaption(5, 8, "Furthest from Earth");
  engine.GroupCaption(9, 14, "Opposition");
  engine.GroupCaption(15, 19, "Nearest to Earth");
  if (stations) {
    engine.GroupCaption(20, 23, "First station (direct -> retrograde)");
    engine.GroupCaption(24, 27, "Second station (retrograde -> direct)");
  }
  WritePhenomenaCaptions(engine, ColumnsFor(body));
}

void TOppositionsGenerator::Generate(TTableEngine& engine) {
  const std::uint8_t body = SelectGeneratorBody(engine, ttConjunctionsAndOppositions);
  engine.SetEquinox(eqOfDate);
  engine.SetPlotableCols({1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 16, 17, 18, 19, 21, 22, 23,
                          25, 26, 27});
  const bool stations = HasStations(body);
  DefinePhenomenaColumns(engine, ColumnsFor(body));
  BuildPhenomenaQuery(engine.Query(), false, engine.GetSettings().JDStart,
                      engine.GetSettings().JDStop, body);
  // Uranus and Neptune leave their last magnitude column (19) left-aligned.
  std::vector<int> rightAligned = {1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 16, 17, 18};
  if (stations) rightAligned.insert(rightAligned.end(), {19, 21, 22, 23, 25, 26, 27});
  GeneratePhenomenaRows(engine, ColumnsFor(body),
                        stations ? kColumnCount : kColumnCountWithoutStations, rightAligned);
}

}  // namespace qv
