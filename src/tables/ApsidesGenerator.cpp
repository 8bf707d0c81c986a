#include "tables/ApsidesGenerator.h"

#include <limits>
#include <string>
#include <vector>

#include "tables/CatalogueQueries.h"
#include "tables/GeneratorCells.h"
#include "tables/TableEngine.h"

namespace qv {

namespace {

constexpr int kColumnCount = 18;
constexpr int kEarthColumnCount = 9;

// First column of each event group: instant, longitude, latitude, distance follow.
constexpr int kPeriapsis = 0;
constexpr int kApoapsis = 4;
constexpr int kAnomalisticPeriod = 8;
constexpr int kAscendingNode = 9;
constexpr int kDescendingNode = 13;
constexpr int kDraconicPeriod = 17;

// Where the nodes of the last row may lie: the end of the allowed time range.
constexpr double kEndOfTime = 2816787.5;
// Positions referred to J2000 are rotated with the obliquity of this instant.
constexpr double kJ2000ObliquityJD = 2451544.5;

// Row heights of a row with two nodes in one cell (pixels).
constexpr int kTwoNodeRowHeightBoth = 60;
constexpr int kTwoNodeRowHeight = 34;

// The words of the column descriptions and captions for planets or for the Moon.
struct TApsidesWords {
  const char* Event[4];  // per group: "Perihelion", "Aphelion", ...
  const char* Passage[4];
  const char* Centre;    // "Heliocentric" / "Geocentric"
  const char* AnomalisticText;
  const char* DraconicText;
  const char* AnomalisticGroup;
  const char* DraconicGroup;
};

constexpr TApsidesWords kPlanetWords = {
    {"Perihelion", "Aphelion", "Ascending node", "Descending node"},
    {"Passage of perihelion", "Passage of aphelion", "Passage of ascending node",
     "Passage of descending node"},
    "Heliocentric",
    "Anomalistic period",
    "Draconic period",
    "Anomalistic\r\nperiod",
    "Draconic\r\nperiod"};

constexpr TApsidesWords kMoonWords = {
    {"Perigee", "Apogee", "Ascending node", "Descending node"},
    {"Passage of perigee", "Passage of apogee", "Passage of ascending node",
     "Passage of descending node"},
    "Geocentric",
    "Anomalistic month (perigee - perigee)",
    "Draconic month (node-node)",
    "Anomalistic\r\nmonth",
    "Draconic\r\nmonth"};

constexpr int kGroupColumn[4] = {kPeriapsis, kApoapsis, kAscendingNode, kDescendingNode};

const TApsidesWords& WordsFor(std::uint8_t body) { return body == bcMoon ? kMoonWords : kPlanetWords; }

// The body the table is made for (the Earth replaces a body that is not allowed).
std::uint8_t TableBody(const TTableEngine& engine) {
  return TableTypeBodyOnSelection(ttPeriapsisAndApoapsis, engine.GetBody());
}

void DefineGroup(TTableEngine& engine, int group, std::uint8_t body, int timePrecision) {
  const TApsidesWords& words = WordsFor(body);
  const std::string prefix = DescriptionPrefix(body);
  const std::string event = std::string(words.Event[group]) + " / " + words.Centre;
  const bool ecliptical = engine.GetSettings().ReferenceFrame == rfEcliptical;
  const int col = kGroupColumn[group];
  engine.DefineColumn(col, qtyJulianDay, prefix + words.Passage[group], timePrecision);
  engine.DefineColumn(col + 1, ecliptical ? qtyLon : qtyRA,
                      prefix + event + (ecliptical ? " ecliptical longitude" : " right ascension"), 1);
  engine.DefineColumn(col + 2, ecliptical ? qtyLat : qtyDec,
                      prefix + event + (ecliptical ? " ecliptical latitude" : " declination"), 1);
  engine.DefineColumn(col + 3, qtyR, prefix + event + " distance", 7);
}

// Instant, position and distance of the current record into the group's columns.
// Returns the instant as the table stores it.
double AddEvent(TTableEngine& engine, int group, TDistanceStorage storage) {
  const int col = kGroupColumn[group];
  const double jd = engine.FieldAsTime("JD");
  const bool j2000 = engine.GetSettings().Equinox == eqJ2000;
  double lon = 0, lat = 0, dist = 0;
  if (j2000)
    engine.FieldAsPosition("l_J2000", "b_J2000", "r", kJ2000ObliquityJD, lon, lat, dist, storage);
  else
    engine.FieldAsPosition("l", "b", "r", jd, lon, lat, dist, storage);
  engine.AddValue(col, jd);
  engine.AddValue(col + 1, lon);
  engine.AddValue(col + 2, lat);
  engine.AddValue(col + 3, dist);
  return jd;
}

// The event type of the current record ("P", "A", "N", "D"), without blanks.
std::string EventType(const TCatalogueQuery& query) {
  std::string type = query.FieldAsString("Type");
  const auto first = type.find_first_not_of(' ');
  const auto last = type.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : type.substr(first, last - first + 1);
}

// Value `index` of column `id` (the column must hold it).
double ColumnValue(TTableEngine& engine, int id, int index) {
  return static_cast<double>(
      engine.DataTable().SeriesByID(static_cast<std::uint32_t>(id))->Item(index).GetValue());
}

int ColumnCount(TTableEngine& engine, int id) {
  const TSimpleDataSeries* series = engine.DataTable().SeriesByID(static_cast<std::uint32_t>(id));
  return series ? series->Count() : 0;
}

// Writes the node `index` of the listed columns into data row `row`. A cell that
// already holds a node gets the new one on the next lines; with two-line instants a
// one-line value first gets an empty line so that the values line up with the dates.
void PlaceNode(TTableEngine& engine, int row, int index, std::initializer_list<int> ids) {
  const bool both = engine.GetSettings().TimeFmt == tfBoth;
  TCellGrid& grid = engine.Grid();
  for (int id : ids) {
    const std::string text = GeneratorCellText(engine, id, index);
    std::string old = grid.GetCell(id, row + 2);
    if (old.empty()) {
      grid.SetCell(id, row + 2, text);
      continue;
    }
    if (both && text.find('\n') == std::string::npos) old += "\r\n";
    grid.SetCell(id, row + 2, old + "\r\n" + text);
    grid.SetRowHeight(row + 2, both ? kTwoNodeRowHeightBoth : kTwoNodeRowHeight);
  }
}

// Places the next node(s) of a kind earlier than `limit` into `row`: at most two per
// row, a third waits for the next row.
void PlaceNodes(TTableEngine& engine, int row, double limit, int& next, int instantColumn,
                std::initializer_list<int> ids) {
  const int count = ColumnCount(engine, instantColumn);
  for (int k = 0; k < 2 && next < count && ColumnValue(engine, instantColumn, next) < limit; ++k) {
    PlaceNode(engine, row, next, ids);
    ++next;
  }
}

}  // namespace

int TApsidesGenerator::TimePrecision(std::uint8_t body) {
  switch (body) {
    case bcSaturn:
    case bcUranus:
    case bcNeptune: return 0;
    case bcMars:
    case bcJupiter: return 1;
    case bcMoon: return 3;
    default: return 2;  // Mercury, Venus, Earth
  }
}

void TApsidesGenerator::WriteHeader(TTableEngine& engine) {
  const std::uint8_t body = TableBody(engine);
  const bool earth = body == bcEarth;
  const TApsidesWords& words = WordsFor(body);
  const bool ecliptical = engine.GetSettings().ReferenceFrame == rfEcliptical;
  const std::string angle = engine.AngleSuffix();
  const std::string span = engine.TimeSpanSuffix();

  engine.BeginHeader(earth ? kEarthColumnCount : kColumnCount);
  const int groups = earth ? 2 : 4;
  for (int group = 0; group < groups; ++group) {
    const int col = kGroupColumn[group];
    engine.GroupCaption(col, col + 3, words.Event[group]);
    engine.ColumnCaption(col, "Date / JD");
    engine.ColumnCaption(col + 1, (ecliptical ? "Longitude" : "Right asc.") + angle);
    engine.ColumnCaption(col + 2, (ecliptical ? "Latitude" : "Declination") + angle);
    engine.ColumnCaption(col + 3, "Distance" + engine.DistanceSuffix(body));
  }
  engine.HeaderCaption(kAnomalisticPeriod,
                       (earth ? std::string("Anomalistic\r\nyear") : words.AnomalisticGroup) + span);
  if (!earth) engine.HeaderCaption(kDraconicPeriod, words.DraconicGroup + span);
}

void TApsidesGenerator::Generate(TTableEngine& engine) {
  const std::uint8_t body = SelectGeneratorBody(engine, ttPeriapsisAndApoapsis);
  const bool earth = body == bcEarth;
  if (earth)
    engine.SetPlotableCols({1, 2, 3, 5, 6, 7, 8});
  else
    engine.SetPlotableCols({1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16, 17});

  const int e = TimePrecision(body);
  const TApsidesWords& words = WordsFor(body);
  const std::string prefix = DescriptionPrefix(body);
  DefineGroup(engine, 0, body, e);
  DefineGroup(engine, 1, body, e);
  engine.DefineColumn(kAnomalisticPeriod, qtyTimeSpan, prefix + words.AnomalisticText, e);
  if (!earth) {
    DefineGroup(engine, 2, body, e);
    DefineGroup(engine, 3, body, e);
    engine.DefineColumn(kDraconicPeriod, qtyTimeSpan, prefix + words.DraconicText, e);
  }

  // Reading starts at the first perihelion and ends at the first perihelion after
  // the range, so the aphelion and nodes that follow the last perihelion are read.
  const TTableSettings& settings = engine.GetSettings();
  TCatalogueQuery& query = engine.Query();
  BuildApsidesQuery(query, settings.JDStart, body);
  query.Open();
  while (!query.Eof() && EventType(query) != "P") query.Next();
  int perihelia = 0;
  // The range is compared with the stored (TD) instants, as the query's start is.
  double lastPerihelion = -std::numeric_limits<double>::infinity();
  for (; !query.Eof() && lastPerihelion <= settings.JDStop; query.Next()) {
    const std::string type = EventType(query);
    if (type == "P") {
      lastPerihelion = query.FieldAsFloat("JD");
      if (lastPerihelion <= settings.JDStop) {
        // Perigee distances of the Moon are stored in kilometres.
        AddEvent(engine, 0, dsByBody);
        engine.AddValue(kAnomalisticPeriod, query.FieldAsFloat("dJD"));
        ++perihelia;
      }
    } else if (type == "A") {
      AddEvent(engine, 1, dsByBody);
    } else if (type == "N" && !earth) {
      // Node distances are stored in 10^-7 AU for every body, the Moon included.
      AddEvent(engine, 2, dsAU1E7);
      engine.AddValue(kDraconicPeriod, query.FieldAsFloat("dJD"));
    } else if (type == "D" && !earth) {
      AddEvent(engine, 3, dsAU1E7);
    }
    engine.StepProgress(false, false, 200);
  }

  engine.SetDataRowCount(perihelia);
  if (earth) {
    for (int row = 0; row < perihelia; ++row) {
      engine.SetDataRowColor(row);
      RightAlignCells(engine, row, {1, 2, 3, 5, 6, 7, 8});
      for (int col = 0; col < kEarthColumnCount; ++col) WriteGeneratorCell(engine, col, row);
      engine.StepProgress(true, false, 200);
    }
    return;
  }

  // Rows are driven by the perihelia; the nodes are placed by time.
  int nextAscending = 0;
  int nextDescending = 0;
  for (int row = 0; row < perihelia; ++row) {
    engine.SetDataRowColor(row);
    RightAlignCells(engine, row, {1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16, 17});
    for (int col = 0; col <= kAnomalisticPeriod; ++col) WriteGeneratorCell(engine, col, row);
    const double limit = row + 1 < perihelia ? ColumnValue(engine, kPeriapsis, row + 1) : kEndOfTime;
    PlaceNodes(engine, row, limit, nextAscending, kAscendingNode, {9, 10, 11, 12, 17});
    PlaceNodes(engine, row, limit, nextDescending, kDescendingNode, {13, 14, 15, 16});
  }
}

}  // namespace qv
