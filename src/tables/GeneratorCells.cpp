#include "tables/GeneratorCells.h"

#include "ephemeris/BodyCodes.h"
#include "tables/TableEngine.h"

namespace qv {

std::string GeneratorCellText(TTableEngine& engine, int id, int row) {
  const TDataSeries* series =
      id < 0 ? nullptr : engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(id));
  if (!series) return {};
  if (series->GetQuantity() == qtyJulianDay) return engine.TimeCellText(id, row);
  return engine.CellText(id, row, false);
}

void WriteGeneratorCell(TTableEngine& engine, int id, int row) {
  engine.Grid().SetCell(id, row + 2, GeneratorCellText(engine, id, row));
}

void RightAlignCells(TTableEngine& engine, int row, std::initializer_list<int> ids) {
  for (int id : ids) engine.Grid().SetAlignment(id, row + 2, taRightJustify);
}

std::uint8_t SelectGeneratorBody(TTableEngine& engine, TTableType type) {
  engine.SetAllowedBodies(TableTypeAllowedBodies(type));
  const std::uint8_t body = TableTypeBodyOnSelection(type, engine.GetBody());
  if (body != engine.GetBody()) engine.SetBody(body);
  return body;
}

std::string DescriptionPrefix(std::uint8_t body) { return BodyName(body) + " / "; }

}  // namespace qv
