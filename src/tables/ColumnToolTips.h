#pragma once
// The tooltip of a grid column's header: the column's full description and its unit, so
// a short caption such as "SE to SS" or "Sun alt." explains itself.
#include <string>
#include <vector>

#include "tables/DataTable.h"
#include "tables/TableTypes.h"

namespace qv {

// The data IDs behind grid column `gridColumn` of a table of type `type`: the column's
// own ID, except in the eclipse canons, where one grid column can show two values
// ("Location": latitude and longitude) and the remark has no data column. Empty when
// the grid column shows no value.
std::vector<int> GridColumnDataIDs(TTableType type, int gridColumn);

// "Local circumstances of solar eclipses / Sun's altitude at first contact\nUnit: degrees"
// for the data columns behind `gridColumn` of `table`; empty when there are none.
std::string GridColumnToolTip(TTableType type, const TDataTable& table, int gridColumn);

}  // namespace qv
