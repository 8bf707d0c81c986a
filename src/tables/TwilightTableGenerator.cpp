#include "tables/TwilightTableGenerator.h"

#include <string>
#include <vector>

#include "ephemeris/BodyCodes.h"
#include "ephemeris/RCSCalculator.h"
#include "tables/RCSTableRange.h"
#include "tables/TableEngine.h"

namespace qv {

namespace {

// Instants are shown to the minute, as in the rise/set table; lengths as time spans.
constexpr int kTimePrecision = 4;
constexpr int kLengthPrecision = 2;
// Height of a row that holds two moonrises or two dark windows (pixels).
constexpr int kTwoLineRowHeight = 33;

struct TColumnInfo {
  TQuantity Quantity;
  int Precision;
  const char* Description;  // the column's full name (chart, tooltips, exports)
  const char* Caption;      // the lower header caption (over both rows without a group)
};

const TColumnInfo kColumns[twcColumnCount] = {
    {qtyJulianDay, 0, "Date", "Date"},
    {qtyJulianDay, kTimePrecision, "Sunset", "Sunset"},
    {qtyJulianDay, kTimePrecision, "Civil dusk (Sun at -6 deg)", "Civil dusk"},
    {qtyJulianDay, kTimePrecision, "Nautical dusk (Sun at -12 deg)", "Nautical dusk"},
    {qtyJulianDay, kTimePrecision, "Astronomical dusk (Sun at -18 deg)", "Astronomical dusk"},
    {qtyJulianDay, kTimePrecision, "Sun at its lowest", "Sun lowest"},
    {qtyJulianDay, kTimePrecision, "Astronomical dawn (Sun at -18 deg)", "Astronomical dawn"},
    {qtyJulianDay, kTimePrecision, "Nautical dawn (Sun at -12 deg)", "Nautical dawn"},
    {qtyJulianDay, kTimePrecision, "Civil dawn (Sun at -6 deg)", "Civil dawn"},
    {qtyJulianDay, kTimePrecision, "Sunrise", "Sunrise"},
    {qtyTimeSpan, kLengthPrecision, "Day length (sunrise to sunset)", "Day"},
    {qtyTimeSpan, kLengthPrecision, "Astronomical night (Sun below -18 deg)", "Astronomical night"},
    {qtyJulianDay, kTimePrecision, "Moonrise", "Moonrise"},
    {qtyJulianDay, kTimePrecision, "Moonset", "Moonset"},
    {qtyPhase, 3, "Moon illuminated at midnight", "Illuminated"},
    {qtyTimeSpan, kLengthPrecision, "Dark without Moon", "Length"},
    {qtyJulianDay, kTimePrecision, "Dark without Moon begins", "Begins"},
    {qtyJulianDay, kTimePrecision, "Dark without Moon ends", "Ends"},
};

// The degrees of a twilight's altitude as a cell shows them ("-6°").
std::string AltitudeText(int twilight) { return "-" + std::to_string(6 * (twilight + 1)) + "\xC2\xB0"; }

// What a Sun event's cell says when the event does not occur.
std::string MissingSunEventText(TTwilightEvent event, TNightEventState state) {
  const bool riseSet = event == tweSunset || event == tweSunrise;
  const int twilight = event <= tweAstronomicalDusk ? event - tweCivilDusk : tweCivilDawn - event;
  if (state == nesAlwaysAbove) return riseSet ? "Sun up" : "above " + AltitudeText(twilight);
  return riseSet ? "Sun down" : "below " + AltitudeText(twilight);
}

TTwilightColumn ColumnOf(TTwilightEvent event) {
  static constexpr TTwilightColumn kColumnsOf[kTwilightEventCount] = {
      twcSunset,           twcCivilDusk,    twcNauticalDusk, twcAstronomicalDusk,
      twcAstronomicalDawn, twcNauticalDawn, twcCivilDawn,    twcSunrise};
  return kColumnsOf[event];
}

// The horizon of a body's rise and set as the rise/set table reckons it.
TRiseSetHorizon RiseSetHorizon(TEphemerisContext& context, const TTableSettings& settings, std::uint8_t body) {
  TRCSCalculator calculator(context);
  calculator.SetObserverData(settings.Location);
  calculator.SetBody(body);
  calculator.SetAltitudeMode(settings.RCSMode);
  calculator.SetCriticalAlt(DegToRad(static_cast<Real>(settings.RCSCA[body])));
  const TObserverData& o = settings.Location;
  return {calculator.ThresholdAltitude(o.GetPressure(), o.GetTemperature()), settings.RCSMode == amAlmanac};
}

}  // namespace

TTwilightTableGenerator::TTwilightTableGenerator() = default;
TTwilightTableGenerator::~TTwilightTableGenerator() = default;

void TTwilightTableGenerator::ApplyForcedSettings(TTableEngine& engine) {
  engine.SetAllowedBodies(TableTypeAllowedBodies(ttTwilight));
  engine.SetEquinox(eqOfDate);
  if (engine.GetBody() != bcSun) engine.SetBody(bcSun);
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

void TTwilightTableGenerator::WriteHeader(TTableEngine& engine) {
  ApplyForcedSettings(engine);
  engine.BeginHeader(twcColumnCount);
  engine.HeaderCaption(twcDate, kColumns[twcDate].Caption);
  for (int c = twcSunset; c < twcColumnCount; ++c) {
    std::string caption = kColumns[c].Caption;
    if (kColumns[c].Quantity == qtyTimeSpan) caption += engine.TimeSpanSuffix();
    engine.ColumnCaption(c, caption);
  }
  engine.GroupCaption(twcSunset, twcAstronomicalDusk, "Evening");
  engine.GroupCaption(twcSunLowest, twcSunLowest, "Night");
  engine.GroupCaption(twcAstronomicalDawn, twcSunrise, "Morning");
  engine.GroupCaption(twcDayLength, twcNightLength, "Length");
  engine.GroupCaption(twcMoonrise, twcMoonIlluminated, "Moon");
  engine.GroupCaption(twcDarkLength, twcDarkEnds, "Dark without Moon");
}

void TTwilightTableGenerator::PrepareCalculator(TTableEngine& engine) {
  if (!FCalculator || FContext != &engine.Ephemeris()) {
    FContext = &engine.Ephemeris();
    FCalculator = std::make_unique<TTwilightCalculator>(*FContext);
  }
  const TTableSettings& settings = engine.GetSettings();
  FCalculator->SetObserver(settings.Location, RiseSetHorizon(*FContext, settings, bcSun),
                           RiseSetHorizon(*FContext, settings, bcMoon));
}

void TTwilightTableGenerator::Generate(TTableEngine& engine) {
  ApplyForcedSettings(engine);
  PrepareCalculator(engine);
  const TTableSettings& settings = engine.GetSettings();
  const TRCSRange& range = settings.RCSRange;
  TTwilightCalculator& calculator = *FCalculator;
  TCellGrid& grid = engine.Grid();
  TDate& date = engine.D();

  TColumnSet plotable;
  for (int c = 0; c < twcColumnCount; ++c) {
    engine.DefineColumn(c, kColumns[c].Quantity, kColumns[c].Description, kColumns[c].Precision);
    if (kColumns[c].Quantity != qtyJulianDay) plotable.set(static_cast<std::size_t>(c));
  }
  engine.SetPlotableCols(plotable);

  // 0:00 UT of the first date (the calendar's own numbers, whatever the time shift).
  TCalendarDate first;
  first.Year = AstronomicalToHistoricalYear(range.YearStart);
  first.Month = range.MonthStart;
  first.Day = 1;
  const Extended firstMidnight = CalendarDateToJD(first);
  // The rows are the local dates from noon to noon; a night's midnight in local time.
  date.SetShowSeconds(false);
  date.SetCalendarDate(range.YearStart, range.MonthStart, 1, 12, 0, 0);
  const Extended firstLocalNoon = date.GetJD();
  // The morning of the first date belongs to the night before it.
  TTwilightNight previous = calculator.Night(calculator.MeanLocalNoon(firstMidnight - 1));

  engine.SetDataRowCount(range.NumDays);
  engine.SetHasData(range.NumDays > 0);
  const auto setAvailable = [&engine](int column, int index, bool available) {
    if (!available)
      engine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(column))->Item(index).SetState(
          TDataItem::kStateNotAvailable);
  };
  for (int row = 0; row < range.NumDays; ++row) {
    const int gridRow = row + 2;
    const TTwilightNight night = calculator.Night(calculator.MeanLocalNoon(firstMidnight + row));
    engine.SetDataRowColor(row);
    for (int c = 0; c < twcColumnCount; ++c) grid.SetAlignment(c, gridRow, taRightJustify);
    const Extended localNoon = firstLocalNoon + row;
    date.SetJD(localNoon);
    const int dateIndex = engine.AddValue(twcDate, localNoon);
    grid.SetCell(twcDate, gridRow, date.GetAsDateString());
    (void)dateIndex;
    bool twoLines = false;

    // An instant, or the word for an event that does not occur.
    const auto instant = [&](int column, bool occurs, Real jd, const std::string& otherwise) {
      const int index = engine.AddValue(column, occurs ? jd : localNoon);
      setAvailable(column, index, occurs);
      grid.SetCell(column, gridRow, occurs ? engine.CellText(column, index, true) : otherwise);
    };
    // Several instants of a kind (moonrises, dark windows) in one cell, one a line; the
    // first is the column's value.
    const auto instants = [&](int column, const std::vector<Real>& jds, const std::string& otherwise) {
      instant(column, !jds.empty(), jds.empty() ? 0 : jds.front(), otherwise);
      if (jds.size() < 2) return;
      std::string text = grid.GetCell(column, gridRow);
      for (std::size_t i = 1; i < jds.size(); ++i) text += "\r\n" + engine.FormatInstant(static_cast<double>(jds[i]), kTimePrecision);
      grid.SetCell(column, gridRow, text);
      twoLines = true;
    };
    const auto length = [&](int column, bool known, Real days) {
      const int index = engine.AddValue(column, known ? days : 0);
      setAvailable(column, index, known);
      grid.SetCell(column, gridRow, known ? engine.CellText(column, index, false) : "--");
    };

    for (int e = 0; e < kTwilightEventCount; ++e) {
      const TNightEvent& event = night.Sun[static_cast<std::size_t>(e)];
      instant(ColumnOf(static_cast<TTwilightEvent>(e)), event.Occurs(), event.JD,
              MissingSunEventText(static_cast<TTwilightEvent>(e), event.State));
    }
    instant(twcSunLowest, true, night.SunLowest, {});

    // The day from this morning's sunrise (the night before's) to this evening's sunset.
    const TNightEvent& sunrise = previous.Sun[tweSunrise];
    const TNightEvent& sunset = night.Sun[tweSunset];
    if (sunrise.Occurs() && sunset.Occurs()) length(twcDayLength, true, sunset.JD - sunrise.JD);
    else if (sunrise.State == nesAlwaysAbove && sunset.State == nesAlwaysAbove) length(twcDayLength, true, 1);
    else if (sunrise.State == nesAlwaysBelow && sunset.State == nesAlwaysBelow) length(twcDayLength, true, 0);
    else length(twcDayLength, false, 0);
    length(twcNightLength, true, night.AstronomicalNight);

    // Without a moonrise or moonset the Moon stays where it was at the night's start.
    const bool moonStays = night.Moonrises.empty() && night.Moonsets.empty();
    const std::string noMoonEvent = moonStays ? (night.MoonUpAtStart ? "Moon up" : "Moon down") : "none";
    instants(twcMoonrise, night.Moonrises, noMoonEvent);
    instants(twcMoonset, night.Moonsets, noMoonEvent);
    const int illuminated = engine.AddValue(twcMoonIlluminated, calculator.MoonIlluminated(localNoon + 0.5));
    grid.SetCell(twcMoonIlluminated, gridRow, engine.CellText(twcMoonIlluminated, illuminated, false));

    length(twcDarkLength, true, night.DarkWithoutMoonLength);
    std::vector<Real> begins, ends;
    for (const TDarkWindow& w : night.DarkWithoutMoon) {
      begins.push_back(w.Start);
      ends.push_back(w.Stop);
    }
    instants(twcDarkBegins, begins, "none");
    instants(twcDarkEnds, ends, "none");
    if (twoLines) grid.SetRowHeight(gridRow, kTwoLineRowHeight);

    previous = night;
    engine.StepProgress(false, true, 50);
  }
}

}  // namespace qv
