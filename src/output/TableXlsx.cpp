#include "output/TableXlsx.h"

#include <cmath>

#include "output/ReportLayout.h"
#include "tables/TableEngine.h"
#include "time/Calendars.h"

namespace qv {

namespace {

TXlsxColumnKind KindOf(const TDataSeries& series) {
  switch (series.GetQuantity()) {
    case qtyJulianDay: return xckInstant;
    case qtyTimeSpan: return xckTimeSpan;
    case qtyLon:
    case qtyLat:
    case qtyDec:
    case qtyAz:
    case qtyAlt:
    case qtyElong:
    case qtyGeneralPrec:
    case qtyRA: return series.GetFormat() == fmDegAngle ? xckAngle : xckText;
    default: return xckText;
  }
}

}  // namespace

TXlsxPage TableXlsxPage(TTableEngine& engine) {
  TXlsxPage page;
  page.Title = engine.TableTitle();
  page.Landscape = ChooseReportTemplate(engine.GetSettings()).Landscape;
  const int columns = engine.Grid().GetColCount();
  page.ColumnKinds.assign(static_cast<size_t>(columns), xckText);
  for (int col = 0; col < columns; ++col)
    if (const TDataSeries* series = engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(col)))
      page.ColumnKinds[static_cast<size_t>(col)] = KindOf(*series);
  page.LocalInstant = [&engine](int col, int row, int unitSeconds, TXlsxDateTime& when) {
    const TDataSeries* series = engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(col));
    if (!series || series->GetQuantity() != qtyJulianDay) return false;
    const int index = series->GetFirstIdx() + row;
    if (row < 0 || index > series->GetLastIdx() || !series->Item(index).IsAvailable()) return false;
    Extended jd = series->Item(index).GetValue();
    // Rounded as the grid rounds it before the zone is applied.
    jd = unitSeconds >= 3600 ? RoundToHour(jd) : unitSeconds >= 60 ? RoundToMinute(jd) : RoundToSecond(jd);
    TDate& date = engine.D();
    date.SetJD(jd);
    when = TXlsxDateTime{date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(),
                         date.GetSecond()};
    return true;
  };
  return page;
}

}  // namespace qv
