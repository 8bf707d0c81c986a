#include "tables/FindInColumn.h"

#include <algorithm>

#include "tables/TableEngine.h"

namespace qv {

namespace {

int StartRow(const TSimpleDataSeries& series, int dataRow) {
  return std::clamp(dataRow, series.GetFirstIdx(), series.GetLastIdx());
}

}  // namespace

const std::array<const char*, 6>& FindTypeCaptions() {
  static const std::array<const char*, 6> kCaptions = {
      "Minimum", "Maximum", "Extreme", "Local minimum", "Local maximum", "Local extreme"};
  return kCaptions;
}

bool FindInColumn(TTableEngine& engine, int col, TSearchType type, bool fromCurrentRow,
                  int currentDataRow, int& foundDataRow) {
  if (!engine.GetHasData() || col < 0 || col >= static_cast<int>(engine.GetPlotableCols().size()) ||
      !engine.GetPlotableCols().test(static_cast<size_t>(col)))
    return false;
  TDataSeries* series = engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(col));
  if (!series || series->Count() == 0) return false;
  engine.SetDSFind(series);
  const int start = fromCurrentRow ? StartRow(*series, currentDataRow) : series->GetFirstIdx();
  return series->Find(start, type, foundDataRow, 0);
}

bool FindAgainInColumn(TTableEngine& engine, int currentDataRow, int& foundDataRow) {
  TDataSeries* series = engine.GetDSFind();
  if (!engine.GetHasData() || !series || !series->GetCanFindAgain() || series->Count() == 0)
    return false;
  return series->FindAgain(StartRow(*series, currentDataRow), foundDataRow);
}

}  // namespace qv
