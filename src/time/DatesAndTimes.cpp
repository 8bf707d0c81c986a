#include "time/DatesAndTimes.h"

#include "observer/LocalTime.h"
#include "time/DeltaT.h"
#include "time/NumberText.h"

namespace qv {
namespace {

constexpr std::int32_t kMinYear = -2999;
constexpr std::int32_t kMaxYear = 3000;

bool InJDRange(Extended jd) { return jd >= MinJD && jd <= MaxJD; }

std::string JDRangeMessage(Extended jd) {
  return "Julian date out of range (" + FormatFixed(jd, 2) + ").";
}

// Local date of an instant under a standard shift and, when used, daylight-saving rules.
// Near the ends of the allowed range the DST period of the year may itself lie outside
// it; such an instant is shown in standard time rather than refused.
TCalendarDate LocalDateOf(Extended jd, std::int32_t timeShift, bool useDST,
                          const std::string& rules) {
  if (!useDST || rules.empty()) return JDToCalendarDate(jd, timeShift);
  try {
    return JDToLocalDate(jd, timeShift, rules);
  } catch (const EUnderflowError&) {
  } catch (const EOverflowError&) {
  }
  return JDToCalendarDate(jd, timeShift);
}

std::string TwoDigits(std::int32_t value) {
  std::string text = std::to_string(value);
  return value >= 0 && value < 10 ? "0" + text : text;
}

// JD of a local date (standard shift in its TimeShift) under the rules, with the same
// fallback to standard time as LocalDateOf.
Extended LocalDateToJDOf(const TCalendarDate& local, bool useDST, const std::string& rules) {
  if (!useDST || rules.empty()) return CalendarDateToJD(local);
  try {
    return LocalDateToJD(local, rules);
  } catch (const EUnderflowError&) {
  } catch (const EOverflowError&) {
  }
  return CalendarDateToJD(local);
}

}  // namespace

TDate::TDate() { Recalculate(); }

void TDate::Assign(const TDate& date) {
  FDateTimeFmt = date.FDateTimeFmt;
  FShowSeconds = date.FShowSeconds;
  FTimeShift = date.FTimeShift;
  FDSTs = date.FDSTs;
  FDSTShift = date.FDSTShift;
  FOnChanged = date.FOnChanged;
  FDSTMarkPrefix = date.FDSTMarkPrefix;
  FDSTMarkSuffix = date.FDSTMarkSuffix;
  FMarkDST = date.FMarkDST;
  FUseDST = date.FUseDST;
  FDeltaTModel = date.FDeltaTModel;
  // Setting the JD recalculates the local fields and fires OnChanged.
  SetJD(date.FJD);
}

void TDate::SetJD(Extended value) {
  if (!InJDRange(value)) throw EDateError(JDRangeMessage(value));
  FJD = value;
  FEpoch = JDToEpoch(value);
  Recalculate();
}

void TDate::SetEpoch(Extended value) {
  if (!(value >= kMinYear && value <= kMaxYear))
    throw EDateError("Epoch out of range (" + FormatFixed(value, 2) + ").");
  FJD = EpochToJD(value);
  FEpoch = value;
  Recalculate();
}

void TDate::SetTimeShift(std::int32_t value) {
  if (value < -MaxTimeShift || value > MaxTimeShift)
    throw EDateError("Time shift out of range (" + std::to_string(value) + ").");
  FTimeShift = value;
  Recalculate();
}

void TDate::SetDSTs(const std::string& value) {
  FDSTs = TrimText(value);  // blanks and line breaks
  Recalculate();
}

void TDate::SetDateTimeFmt(TDateTimeFmt value) {
  FDateTimeFmt = value;
  if (FOnChanged) FOnChanged(*this);
}

void TDate::SetShowSeconds(bool value) {
  FShowSeconds = value;
  if (FOnChanged) FOnChanged(*this);
}

TCalendarDate TDate::LocalDate() const { return LocalDateOf(FJD, FTimeShift, FUseDST, FDSTs); }

void TDate::Recalculate() {
  const TCalendarDate local = LocalDate();
  FDSTShift = local.TimeShift - FTimeShift;
  FYear = HistoricalToAstronomicalYear(local.Year);
  FMonth = local.Month;
  FDay = local.Day;
  FHour = local.Hour;
  FMinute = local.Minute;
  FSecond = local.Second;
  if (FOnChanged) FOnChanged(*this);
}

bool TDate::IsMarkedAsDST() const { return FUseDST && FMarkDST && FDSTShift != 0; }

std::string TDate::Marked(const std::string& text) const {
  return IsMarkedAsDST() ? FDSTMarkPrefix + text + FDSTMarkSuffix : text;
}

std::string TDate::GetAsString() const {
  return Marked(FormatCalendarDate(LocalDate(), DateTimeLayoutOf(FDateTimeFmt, FShowSeconds)));
}

std::string TDate::GetAsDateString() const {
  TDateTimeLayout layout = DateTimeLayoutOf(FDateTimeFmt, FShowSeconds);
  layout.TimeStyle = 0;
  return FormatCalendarDate(LocalDate(), layout);
}

std::string TDate::GetAsTimeString() const {
  const TCalendarDate local = LocalDate();
  std::string text = TwoDigits(local.Hour) + ":" + TwoDigits(local.Minute);
  if (FShowSeconds) text += ":" + TwoDigits(local.Second);
  return Marked(text);
}

std::string TDate::GetAsEpochString() const {
  const std::string text = FormatFixed(FEpoch, 3);
  return text == "-0.000" ? "0.000" : text;
}

void TDate::SetAsString(const std::string& value) {
  try {
    std::string text = value;
    if (!FDSTMarkPrefix.empty()) {
      const size_t at = text.find(FDSTMarkPrefix);
      if (at != std::string::npos) text.erase(at, FDSTMarkPrefix.size());
    }
    if (!FDSTMarkSuffix.empty()) {
      const size_t at = text.find(FDSTMarkSuffix);
      if (at != std::string::npos) text.erase(at, FDSTMarkSuffix.size());
    }
    TCalendarDate date;
    ParseDateTimeText(TrimText(text), date);
    SetCalendarDate(HistoricalToAstronomicalYear(date.Year), date.Month, date.Day, date.Hour,
                    date.Minute, date.Second);
  } catch (const std::exception&) {
    throw EConvertError("Can not convert string to date (" + value + ").");
  }
}

const TDeltaTModel& TDate::DeltaTModel() const {
  return FDeltaTModel ? *FDeltaTModel : ProgramDeltaTModel();
}

Extended TDate::GetDeltaT() const { return DeltaTModel().ComputeDeltaT(FJD); }
Extended TDate::GetTDToUT() const { return DeltaTModel().ConvertTDToUT(FJD); }
Extended TDate::GetUTToTD() const { return DeltaTModel().ConvertUTToTD(FJD); }

void TDate::SetCalendarDate(std::int32_t year, std::int32_t month, std::int32_t day,
                            std::int32_t hour, std::int32_t minute, std::int32_t second) {
  if (year < kMinYear || year > kMaxYear)
    throw EDateError("Year out of range (" + std::to_string(year) + ").");
  if (month < 1 || month > 12)
    throw EDateError("Impossible month number (" + std::to_string(month) + ").");
  if (day < 1 || day > LastDayOfMonth(month, year))
    throw EDateError("Impossible day number (" + std::to_string(day) + ").");
  if (year == 1582 && month == 10 && day >= 5 && day <= 14)
    throw EDateError("Impossible date (" + std::to_string(year) + "-" + std::to_string(month) +
                     "-" + std::to_string(day) + ").");

  TCalendarDate local;
  local.Year = AstronomicalToHistoricalYear(year);
  local.Month = month;
  local.Day = day;
  local.Hour = hour;
  local.Minute = minute;
  local.Second = second;
  local.TimeShift = FTimeShift;
  const Extended jd = LocalDateToJDOf(local, FUseDST, FDSTs);
  // A local time at the very ends of the year range can lie outside the JD range.
  if (!InJDRange(jd)) throw EDateError(JDRangeMessage(jd));
  FJD = jd;
  FEpoch = JDToEpoch(jd);
  Recalculate();
}

void TDate::Now() { SetJD(CalendarDateToJD(CurrentCalendarDate(FTimeShift))); }

void TDate::Today() {
  Now();
  SetCalendarDate(FYear, FMonth, FDay, 0, 0, 0);
}

void TDate::Tomorrow() {
  Today();
  SetJD(FJD + 1);
}

std::string TDate::TimeShiftAsString(const std::string& prefix, bool includeDST,
                                     bool indicateZero) const {
  std::string text = TimeShiftText(FTimeShift + (includeDST ? FDSTShift : 0));
  if (text.empty() && indicateZero) text = "\xC2\xB1" "0h";  // "±0h"
  return prefix + text;
}

}  // namespace qv
