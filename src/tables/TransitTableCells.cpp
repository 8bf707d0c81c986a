#include "tables/TransitTableCells.h"

#include <string>

#include "ephemeris/BodyCodes.h"
#include "tables/LocalEclipseGeneratorSupport.h"
#include "tables/TableEngine.h"

namespace qv {

namespace {

// Instants (JD) at or below this are contacts that do not occur.
constexpr double kNoInstant = 10;

const std::string kArcsec = "\"";

}  // namespace

void WriteTransitCaptions(TTableEngine& engine, const TTransitInstantColumns& instants, int ladCol,
                          int sunSemidiameterCol, int seriesCol, std::uint8_t body) {
  const char* const groups[] = {"Ingress, exterior", "Ingress, interior", "Least ang. distance",
                                "Egress, interior", "Egress, exterior"};
  for (int i = 0; i < 5; ++i) {
    const int first = instants[static_cast<size_t>(i)];
    engine.GroupCaption(first, i == 2 ? ladCol : first + 1, groups[i]);
  }
  engine.GroupCaption(sunSemidiameterCol, sunSemidiameterCol + 1, "Semidiameters [" + kArcsec + "]");
  engine.HeaderCaption(seriesCol, "Series");
  for (int col : instants) engine.ColumnCaption(col, "Time");
  engine.ColumnCaption(ladCol, "Dist. [" + kArcsec + "]");
  engine.ColumnCaption(sunSemidiameterCol, "Sun");
  engine.ColumnCaption(sunSemidiameterCol + 1, BodyName(body));
}

void WriteTransitRowCells(TTableEngine& engine, int row, const TTransitContactColumns& contacts,
                          int seriesCol) {
  const int gridRow = row + 2;
  TCellGrid& grid = engine.Grid();
  const bool exterior = ColumnValue(engine, contacts[0], row) > kNoInstant;
  const bool interior = ColumnValue(engine, contacts[1], row) > kNoInstant;
  const auto ofContact = [](int col, int instantCol) { return col == instantCol || col == instantCol + 1; };
  for (int col = 0; col < seriesCol; ++col) {
    const bool shown = (ofContact(col, contacts[0]) || ofContact(col, contacts[3]))   ? exterior
                       : (ofContact(col, contacts[1]) || ofContact(col, contacts[2])) ? interior
                                                                                      : true;
    grid.SetCell(col, gridRow, shown ? engine.CellText(col, row, true) : " - ");
  }
  const int series = static_cast<int>(ColumnValue(engine, seriesCol, row));
  grid.SetCell(seriesCol, gridRow, std::string(1, static_cast<char>('A' + series)));
}

}  // namespace qv
