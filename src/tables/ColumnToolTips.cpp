#include "tables/ColumnToolTips.h"

#include "tables/DataSeries.h"

namespace qv {

namespace {

// Grid columns of the solar canon from "Location" on: latitude and longitude, the Sun's
// azimuth and altitude, path width, central duration; the remark is text only.
std::vector<int> SolarCanonIDs(int gridColumn) {
  switch (gridColumn) {
    case 8: return {8, 9};
    case 9: return {11, 10};
    case 10: return {12};
    case 11: return {13};
    case 12: return {};
    default: return {gridColumn};
  }
}

// The lunar canon: the zenith point takes one grid column for two values; the remark
// and the hidden QSE code have none.
std::vector<int> LunarCanonIDs(int gridColumn) {
  switch (gridColumn) {
    case 12: return {12, 13};
    case 13: return {};
    default: return {gridColumn};
  }
}

// The unit in words, from the column's kind: what a reader needs to read the cell.
std::string UnitInWords(const TDataSeries& series) {
  switch (series.GetQuantity()) {
    case qtyJulianDay: return "date and time in the table's time scale, with the Julian day";
    case qtyTimeSpan: return "days (shown as days, hours, minutes and seconds, or as decimal days)";
    case qtyRA: return "hours, minutes and seconds of right ascension (or degrees)";
    case qtyR: return series.GetUnitOfMeasurementStr() == "[km]" ? "kilometres" : "astronomical units";
    case qtyMag: return "magnitudes";
    case qtyPhase: return "illuminated fraction of the disc, 0..1";
    case qtyAppDia: return "arcseconds";
    case qtyPA: return "degrees, from the north through the east";
    case qtyAz: return "degrees";
    default: break;
  }
  const std::string& unit = series.GetUnitOfMeasurementStr();
  if (unit == "[deg]") return "degrees";
  if (unit == "[d]") return "days";
  if (unit == "[AU]") return "astronomical units";
  if (unit == "[km]") return "kilometres";
  if (unit == "[arcsec]") return "arcseconds";
  return unit;
}

}  // namespace

std::vector<int> GridColumnDataIDs(TTableType type, int gridColumn) {
  if (gridColumn < 0) return {};
  if (type == tt5MCSE) return SolarCanonIDs(gridColumn);
  if (type == tt5MCLE) return LunarCanonIDs(gridColumn);
  return {gridColumn};
}

std::string GridColumnToolTip(TTableType type, const TDataTable& table, int gridColumn) {
  std::string tip;
  for (int id : GridColumnDataIDs(type, gridColumn)) {
    const TSimpleDataSeries* series = table.SeriesByID(static_cast<std::uint32_t>(id));
    if (!series || series->GetDescription().empty()) continue;
    if (!tip.empty()) tip += "\n";
    tip += series->GetDescription();
    const auto* typed = dynamic_cast<const TDataSeries*>(series);
    const std::string unit = typed ? UnitInWords(*typed) : std::string();
    if (!unit.empty()) tip += "\nUnit: " + unit;
  }
  // A row is one synodic cycle, found by the conjunction that opens it: the later
  // events of the last cycle may fall after the end of the time range.
  const int firstGroupEnd = 4;
  if (!tip.empty() && gridColumn > firstGroupEnd &&
      (type == ttConjunctionsAndElongations || type == ttConjunctionsAndOppositions))
    tip += "\nEach row follows the cycle of its conjunction in the time range, so an event of the last row "
           "may lie after the range's end.";
  return tip;
}

}  // namespace qv
