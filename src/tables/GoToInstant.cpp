#include "tables/GoToInstant.h"

#include <cmath>

#include "tables/RCSTableRange.h"
#include "tables/TableEngine.h"
#include "time/Calendars.h"

namespace qv {

namespace {

// Grid row of data row 0, below the two header rows.
constexpr int kFirstDataRow = 2;

// The first group whose last column is >= c gives its instant column; `bounds` lists
// {last column, instant column} pairs and `rest` serves every column after them.
template <size_t N>
int GroupColumn(int c, const int (&bounds)[N][2], int rest) {
  for (const auto& group : bounds)
    if (c <= group[0]) return group[1];
  return rest;
}

// The calendar month of `jd` (no time shift) lies inside the rise/set table's months.
bool MonthInRange(const TRCSRange& range, double jd) {
  const TCalendarDate date = JDToCalendarDate(jd, 0);
  return InRCSRange(range, HistoricalToAstronomicalYear(date.Year), date.Month);
}

}  // namespace

int DiagramXColumn(TTableType type, std::uint8_t body, int c, int previousIDX) {
  switch (type) {
    case ttEquinoxesAndSolstices: return 0;
    case ttPeriapsisAndApoapsis: {
      static const int kGroups[][2] = {{3, 0}, {8, 4}, {12, 9}};
      return GroupColumn(c, kGroups, 13);
    }
    case ttConjunctionsAndElongations: {
      static const int kGroups[][2] = {{4, 0},   {8, 5},   {13, 9},  {17, 14},
                                       {23, 18}, {29, 24}, {33, 30}};
      return GroupColumn(c, kGroups, 34);
    }
    case ttConjunctionsAndOppositions: {
      static const int kGroups[][2] = {{4, 0}, {8, 5}, {14, 9}, {19, 15}, {23, 20}};
      return GroupColumn(c, kGroups, 24);
    }
    case ttLunarPhases: return c <= 4 ? 1 : 5;
    case tt5MCSE:
    case tt5MCLE: return 1;
    case ttSE:
    case ttLE:
    case ttGT:
    case ttTT:
    case ttTwilight: return 0;  // the nights' dates
    case ttRCS:
      // The rise/set table's column groups depend on the body; Pluto's layout has no
      // instant column to name, so the chart keeps the x column it had.
      switch (body) {
        case bcUranus:
        case bcNeptune:
        case bcSun: {
          static const int kGroups[][2] = {{2, 1}, {4, 3}, {7, 5}};
          return GroupColumn(c, kGroups, 0);
        }
        case bcMercury:
        case bcVenus:
        case bcMars:
        case bcJupiter:
        case bcSaturn: {
          static const int kGroups[][2] = {{3, 1}, {6, 4}, {10, 7}};
          return GroupColumn(c, kGroups, 0);
        }
        case bcMoon: {
          static const int kGroups[][2] = {{4, 1}, {8, 5}, {13, 9}};
          return GroupColumn(c, kGroups, 0);
        }
        default: return previousIDX;
      }
  }
  return previousIDX;
}

int GoToInstantColumn(TTableType type, std::uint8_t body, int currentCol) {
  switch (type) {
    case ttPeriapsisAndApoapsis: return currentCol >= 4 && currentCol <= 8 ? 4 : 0;
    case ttConjunctionsAndElongations:
    case ttConjunctionsAndOppositions: return DiagramXColumn(type, body, currentCol, 0);
    case ttLunarPhases: return currentCol > 4 ? 5 : 1;
    case tt5MCSE:
    case tt5MCLE: return 1;
    default: return 0;
  }
}

std::optional<int> GotoInstantRow(const TTableEngine& engine, double jd, int currentCol) {
  const TTableSettings& settings = engine.GetSettings();
  if (!engine.GetHasData()) return std::nullopt;
  if (UsesMonthRange(settings.TableType)) {
    if (!MonthInRange(settings.RCSRange, jd)) return std::nullopt;
  } else {
    if (jd < settings.JDStart) return kFirstDataRow;
    if (jd > settings.JDStop) return engine.Grid().GetRowCount() - 1;
  }

  const int col = GoToInstantColumn(settings.TableType, settings.Body, currentCol);
  const TSimpleDataSeries* series =
      col < 0 ? nullptr : engine.DataTable().SeriesByID(static_cast<std::uint32_t>(col));
  if (!series) return std::nullopt;
  const bool years = settings.TableType == ttEquinoxesAndSolstices;
  std::optional<int> nearest;
  Extended nearestDistance = 0;
  for (int i = series->GetFirstIdx(); i <= series->GetLastIdx(); ++i) {
    const TDataItem& item = series->Item(i);
    if (!item.IsAvailable()) continue;
    const Extended instant = years ? EpochToJD(item.GetValue()) : item.GetValue();
    const Extended distance = std::fabs(jd - instant);
    if (!nearest || distance < nearestDistance) {
      nearest = i;
      nearestDistance = distance;
    }
  }
  if (!nearest) return std::nullopt;
  return *nearest - series->GetFirstIdx() + kFirstDataRow;
}

}  // namespace qv
