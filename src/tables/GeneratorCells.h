#pragma once
// Cell helpers shared by the catalogue table generators: the text of one value by
// its column's quantity, a data row written column by column, and the body-selection
// step of the generator contract.
#include <initializer_list>
#include <string>

#include "tables/TableTypes.h"

namespace qv {

class TTableEngine;

// Text of value `row` of column `id`: TimeCellText for instant columns (qtyJulianDay),
// CellText (not as date) for every other column; empty without column or value.
std::string GeneratorCellText(TTableEngine& engine, int id, int row);

// Writes the cell of column `id` in data row `row` (grid row row + 2).
void WriteGeneratorCell(TTableEngine& engine, int id, int row);

// Right-aligns the cells of the listed columns in data row `row`.
void RightAlignCells(TTableEngine& engine, int row, std::initializer_list<int> ids);

// Contract step 1: AllowedBodies of the type, and the body the type takes when the
// current one is not allowed (or the type has one body only). Returns the body.
std::uint8_t SelectGeneratorBody(TTableEngine& engine, TTableType type);

// The body name prefix of column descriptions: body name + " / ".
std::string DescriptionPrefix(std::uint8_t body);

}  // namespace qv
