#include "tables/RCSTableGenerator.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "ephemeris/BodyCodes.h"
#include "ephemeris/Moon.h"
#include "ephemeris/PlanetMagnitude.h"
#include "tables/RCSTableEventPlace.h"
#include "tables/RCSTableEvents.h"
#include "tables/RCSTableLayout.h"
#include "tables/RCSTableRange.h"
#include "tables/TableEngine.h"

namespace qv {

namespace {

// A culmination of the Sun at or below this apparent altitude (degrees) is drawn in the
// lowlight colour: the Sun does not rise that day.
constexpr double kLowCulminationDeg = -0.25;
// Height of a row that shows two events of a kind (pixels).
constexpr int kTwoEventRowHeight = 33;

// True when the calculator's observer has the position and weather of `place`: its
// refraction table (911 integrals) is then current and need not be computed again.
bool SameObserver(const TObserverData& a, const TObserverData& place) {
  return a.GetGeoLatitude() == place.GetGeoLatitude() &&
         a.GetGeoLongitude() == place.GetGeoLongitude() &&
         a.GetGeoElevation() == place.GetGeoElevation() &&
         a.GetTemperature() == place.GetTemperature() &&
         a.GetHumidity() == place.GetHumidity() && a.GetPressure() == place.GetPressure() &&
         a.GetSnellenRatio() == place.GetSnellenRatio() &&
         a.GetPlace() == place.GetPlace() && a.GetStdTimeZone() == place.GetStdTimeZone() &&
         a.GetDSTs() == place.GetDSTs();
}

// The instant as its time cell shows it (precision 4: to the minute, 5: to the second).
// The row of an event is the date of this instant, so that a set at 23:59:40, shown as
// 00:00, appears on the next date and not as midnight of the day before.
Extended AsShown(Extended jd, int precision) {
  switch (precision) {
    case 1: return RoundToHour(jd);
    case 2:
    case 4: return RoundToMinute(jd);
    case 3:
    case 5: return RoundToSecond(jd);
    default: return jd;
  }
}

// The columns of one event group that the grid shows, in grid order.
std::vector<const TRCSColumn*> GridColumnsOfGroup(TRCSBodyFamily family, int group) {
  std::vector<const TRCSColumn*> result;
  for (const TRCSColumn& column : RCSColumns(family))
    if (column.Group == group && !IsHiddenRCSColumn(column)) result.push_back(&column);
  return result;
}

int ColumnOfRole(TRCSBodyFamily family, int group, TRCSColumnRole role) {
  for (const TRCSColumn& column : RCSColumns(family))
    if (column.Group == group && column.Role == role) return column.ID;
  return -1;
}

}  // namespace

TRCSTableGenerator::TRCSTableGenerator() = default;
TRCSTableGenerator::~TRCSTableGenerator() = default;

void TRCSTableGenerator::ApplyForcedSettings(TTableEngine& engine) {
  engine.SetRefraction(true);
  engine.SetAllowedBodies(TableTypeAllowedBodies(ttRCS));
  engine.SetEquinox(eqOfDate);
  if (!engine.GetAllowedBodies().Contains(engine.GetBody())) engine.SetBody(bcSun);
  if (engine.GetSettings().TimeScale != kTimeScaleUT) {
    engine.SetTimeScale(kTimeScaleUT);
    // The engine handed the time shift of the old time scale (none for TD) to the
    // working date before calling the generator; the shift of UT applies from now on.
    const TTableSettings& settings = engine.GetSettings();
    engine.D().SetTimeShift(settings.TimeShift);
    engine.D().SetUseDST(settings.UseDST);
    engine.D().SetDSTs(settings.Location.GetDSTs());
  }
}

void TRCSTableGenerator::WriteHeader(TTableEngine& engine) {
  ApplyForcedSettings(engine);
  WriteRCSHeader(engine, engine.GetBody());
}

TRCSCalculator& TRCSTableGenerator::PrepareCalculator(TTableEngine& engine) {
  if (!FCalculator || FContext != &engine.Ephemeris()) {
    FContext = &engine.Ephemeris();
    FCalculator = std::make_unique<TRCSCalculator>(*FContext);
  }
  const TTableSettings& settings = engine.GetSettings();
  TRCSCalculator& calculator = *FCalculator;
  // The altitude of rise and set is the one chosen in the "Rise and set" settings; the
  // critical altitude counts only in amCriticalAlt.
  calculator.SetAltitudeMode(settings.RCSMode);
  calculator.SetCriticalAlt(DegToRad(settings.RCSCA[settings.Body]));
  if (!SameObserver(calculator.GetObserverData(), settings.Location))
    calculator.SetObserverData(settings.Location);
  calculator.SetBody(settings.Body);
  return calculator;
}

void TRCSTableGenerator::Generate(TTableEngine& engine) {
  ApplyForcedSettings(engine);
  const TTableSettings& settings = engine.GetSettings();
  const TRCSRange& range = settings.RCSRange;
  TRCSCalculator& calculator = PrepareCalculator(engine);

  // 0:00 of the first day in the table's local time; the lead-in runs before it.
  TDate& date = engine.D();
  date.SetJD(settings.JDStart);
  date.SetShowSeconds(false);
  date.SetCalendarDate(range.YearStart, range.MonthStart, 1, 0, 0, 0);
  const Extended j0 = date.GetJD() - kRCSLeadInDays;
  const int runs = range.NumDays + kRCSLeadInDays + 1;
  // Refuse a range the calculator cannot cover before the scratch table or the grid
  // is touched: the lead-in's start and the end of the last day's search must both lie
  // inside the dates the program handles. The message also says which months that allows.
  try {
    calculator.SetJDStart(j0);
    // The search of the last day reaches into the next one.
    calculator.SetJDStart(j0 + runs);
  } catch (const ERCSError& e) {
    throw ERCSError(std::string(e.what()) + " " + kRCSMonthsOutOfRange);
  }
  engine.StepProgress(false, true, 30);

  TCatalogueQuery& query = engine.Query();
  CollectRCSEvents(query, calculator, j0, runs, [&engine] { engine.StepProgress(false, true, 15); });
  WriteRCSDeltas(query, settings.Body);
  DefineRCSColumns(engine, settings.Body);
  AddEventValues(engine);
  engine.SetProgressCounter(0);
  WriteRows(engine);
}

void TRCSTableGenerator::AddEventValues(TTableEngine& engine) {
  const TTableSettings& settings = engine.GetSettings();
  const std::uint8_t body = settings.Body;
  const TRCSBodyFamily family = RCSBodyFamily(body);
  const auto& columns = RCSColumns(family);
  const bool withSun = family == rbfMoon || family == rbfBrightPlanet;
  const TRefractionTable* refraction = settings.Refraction ? &engine.RefractionTable() : nullptr;
  TEphemerisContext& context = engine.Ephemeris();

  TCatalogueQuery& query = engine.Query();
  query.ClearSQL();
  query.AddLine("SELECT * FROM Table_15 WHERE (");
  query.AddLine("(BODY = " + SqlIntegerText(body) + ")");
  query.AddLine(") ORDER BY JD");
  query.Open();
  for (; !query.Eof(); query.Next()) {
    if (InRCSRange(settings.RCSRange, query.FieldAsInteger("Year"), query.FieldAsInteger("Month"))) {
      const int kind = query.FieldAsInteger("Event");
      const double jd = query.FieldAsFloat("JD");
      const TRCSEventPlace place =
          RCSEventPlace(context, settings.Location, refraction, settings.AzimuthMode, body, jd);
      TRCSEventPlace sun;
      if (withSun)
        sun = RCSEventPlace(context, settings.Location, refraction, settings.AzimuthMode, bcSun, jd);
      for (const TRCSColumn& column : columns) {
        if (column.Group != kind) continue;
        switch (column.Role) {
          case rcrTime: engine.AddValue(column.ID, jd); break;
          case rcrPosition:
            engine.AddValue(column.ID, kind == rekCulmination ? place.Altitude : place.Azimuth);
            break;
          case rcrSunAltitude: engine.AddValue(column.ID, sun.Altitude); break;
          case rcrSunAzimuth: engine.AddValue(column.ID, sun.Azimuth); break;
          case rcrPhase: {
            engine.D().SetJD(jd);
            Real phaseAngle = 0, illuminated = 0;
            MoonPhase(context, engine.D().GetUTToTD(), phaseAngle, illuminated);
            engine.AddValue(column.ID, illuminated);
            break;
          }
          case rcrDelta: {
            // A set without a known rise before it (none within the lead-in) keeps its
            // place in the column, as a value that is not available.
            const bool known = !query.FieldIsNull("Delta");
            const int index = engine.AddValue(column.ID, known ? query.FieldAsFloat("Delta") : 0.0);
            if (!known)
              engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(column.ID))
                  ->Item(index).SetState(TDataItem::kStateNotAvailable);
            break;
          }
          case rcrDate:
          case rcrMagnitude: break;
        }
      }
    }
    engine.StepProgress(false, true, 50);
  }
  query.Close();
}

void TRCSTableGenerator::WriteRows(TTableEngine& engine) {
  const TTableSettings& settings = engine.GetSettings();
  const TRCSRange& range = settings.RCSRange;
  const TRCSBodyFamily family = RCSBodyFamily(settings.Body);
  const int columnCount = RCSGridColumnCount(family);
  const int magnitudeColumn = ColumnOfRole(family, -1, rcrMagnitude);
  const int theoryIndex = BodyToTheoryIndex(settings.Body);
  TCellGrid& grid = engine.Grid();
  TDate& date = engine.D();

  // One row per local calendar day, dated at its noon.
  engine.SetDataRowCount(range.NumDays);
  engine.SetHasData(true);
  date.SetCalendarDate(range.YearStart, range.MonthStart, 1, 12, 0, 0);
  std::unordered_map<std::string, int> rowOfDate;
  for (int row = 0; row < range.NumDays; ++row) {
    const int gridRow = row + 2;
    engine.SetDataRowColor(row);
    for (int col = 0; col < columnCount; ++col) grid.SetAlignment(col, gridRow, taRightJustify);
    engine.AddValue(0, date.GetJD());
    const std::string dateText = date.GetAsDateString();
    grid.SetCell(0, gridRow, dateText);
    rowOfDate.emplace(dateText, row);
    if (magnitudeColumn >= 0) {
      bool valid = false;
      const Extended magnitude =
          PlanetMagnitude(engine.Ephemeris(), theoryIndex, date.GetUTToTD(), valid);
      const int index = engine.AddValue(magnitudeColumn, magnitude);
      grid.SetCell(magnitudeColumn, gridRow, engine.CellText(magnitudeColumn, index, false));
    }
    date.SetJD(date.GetJD() + 1);
    engine.StepProgress(false, true, 50);
  }

  // The events into the rows of their local dates: rise and set, then culmination.
  for (int group : {rekRise, rekSet, rekCulmination}) {
    const std::vector<const TRCSColumn*> cells = GridColumnsOfGroup(family, group);
    const int timeColumn = ColumnOfRole(family, group, rcrTime);
    const int positionColumn = ColumnOfRole(family, group, rcrPosition);
    const TDataSeries* times = engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(timeColumn));
    const TDataSeries* positions =
        engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(positionColumn));
    for (int i = times->GetFirstIdx(); i <= times->GetLastIdx(); ++i) {
      date.SetJD(AsShown(times->Item(i).GetValue(), times->GetPrecision()));
      const auto found = rowOfDate.find(date.GetAsDateString());
      if (found == rowOfDate.end()) continue;  // the local date lies outside the range
      const int gridRow = found->second + 2;
      const bool second = !grid.GetCell(timeColumn, gridRow).empty();
      for (const TRCSColumn* column : cells) {
        std::string text;
        if (column->ID == timeColumn) {
          text = engine.TimeCellText(column->ID, i);
        } else if (column->Role != rcrDelta ||
                   engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(column->ID))
                       ->Item(i).IsAvailable()) {
          text = engine.CellText(column->ID, i, false);
        }
        grid.SetCell(column->ID, gridRow,
                     second ? grid.GetCell(column->ID, gridRow) + "\r\n" + text : text);
      }
      if (second) grid.SetRowHeight(gridRow, kTwoEventRowHeight);
      if (family == rbfSun && group == rekCulmination &&
          !(positions->Item(i).GetValue() > kLowCulminationDeg)) {
        grid.SetFontColor(timeColumn, gridRow, engine.GetColors()[4]);
        grid.SetFontColor(positionColumn, gridRow, engine.GetColors()[4]);
      }
    }
  }
}

}  // namespace qv
