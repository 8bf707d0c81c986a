#pragma once
// Dates and times as text. TDate is one instant (a Julian day) together with the time
// shift, the daylight-saving rules and the text layout under which it is shown and read;
// every date cell and date input of the program goes through one. This header also
// gathers the free text routines (layouts, parsers, durations, time shifts, year and
// month-range labels).
#include <cstdint>
#include <functional>
#include <string>

#include "time/CalendarLabels.h"
#include "time/Calendars.h"
#include "time/DateErrors.h"
#include "time/DateTextParsers.h"
#include "time/DateTimeLayout.h"
#include "time/DurationText.h"
#include "time/Numeric.h"

namespace qv {

class TDeltaTModel;

class TDate {
public:
  using TChangeEvent = std::function<void(TDate& sender)>;

  // Largest standard time shift accepted, seconds each way: 14 hours, as far as real
  // zones reach (UTC+14 in the Line Islands). Places, documents and the command line
  // take the same range (ObserverRanges.h).
  static constexpr std::int32_t MaxTimeShift = 14 * 3600;

  // 2000 January 1, 0:00 (JD 2451544.5), no shift, dtfISO with seconds, no DST rules,
  // UseDST off, MarkDST on with the suffix " (DST)", no change handler.
  TDate();

  // Copies format, seconds flag, time shift, rules, DST shift, the change handler itself,
  // the DST marks and flags, then the JD; fires OnChanged.
  void Assign(const TDate& date);

  // The instant, days; Julian day of whichever time scale the owner works in.
  // SetJD accepts MinJD..MaxJD, else EDateError "Julian date out of range (%.2f).".
  Extended GetJD() const { return FJD; }
  void SetJD(Extended value);

  // The instant as a decimal astronomical year (JDToEpoch). SetEpoch accepts
  // -2999..3000, else EDateError "Epoch out of range (%.2f).".
  Extended GetEpoch() const { return FEpoch; }
  void SetEpoch(Extended value);

  // Standard time shift in seconds (local standard time minus UT), -50400..50400, else
  // EDateError "Time shift out of range (%d).".
  std::int32_t GetTimeShift() const { return FTimeShift; }
  void SetTimeShift(std::int32_t value);

  // Daylight-saving rules, one 32-character rule per line; stored trimmed.
  const std::string& GetDSTs() const { return FDSTs; }
  void SetDSTs(const std::string& value);

  // Daylight-saving shift in seconds in force at the instant (0 without UseDST).
  std::int32_t GetDSTShift() const { return FDSTShift; }

  // Plain flags: writing them recomputes nothing until the next change of JD, time
  // shift or rules.
  bool GetUseDST() const { return FUseDST; }
  void SetUseDST(bool value) { FUseDST = value; }
  bool GetMarkDST() const { return FMarkDST; }
  void SetMarkDST(bool value) { FMarkDST = value; }
  const std::string& GetDSTMarkPrefix() const { return FDSTMarkPrefix; }
  void SetDSTMarkPrefix(const std::string& value) { FDSTMarkPrefix = value; }
  const std::string& GetDSTMarkSuffix() const { return FDSTMarkSuffix; }
  void SetDSTMarkSuffix(const std::string& value) { FDSTMarkSuffix = value; }

  // Local date and time of the instant (astronomical year).
  std::int32_t GetYear() const { return FYear; }
  std::int32_t GetMonth() const { return FMonth; }
  std::int32_t GetDay() const { return FDay; }
  std::int32_t GetHour() const { return FHour; }
  std::int32_t GetMinute() const { return FMinute; }
  std::int32_t GetSecond() const { return FSecond; }

  // Text layout; writing fires OnChanged.
  TDateTimeFmt GetDateTimeFmt() const { return FDateTimeFmt; }
  void SetDateTimeFmt(TDateTimeFmt value);
  bool GetShowSeconds() const { return FShowSeconds; }
  void SetShowSeconds(bool value);

  // Date and time in the layout, with the DST marks around it when UseDST, MarkDST and
  // a DST shift hold: "2010-07-01  14:00 (DST)".
  std::string GetAsString() const;
  // Reads "[-]Y-M-D [time]" (astronomical year) as local time under the shift and
  // rules; DST marks are removed first. Every failure, range errors included, raises
  // EConvertError "Can not convert string to date (%s).".
  void SetAsString(const std::string& value);
  // The date alone in the layout (no time; decimal days become a whole day).
  std::string GetAsDateString() const;
  // The time alone, "07:08" or "07:08:09", with the DST marks as GetAsString.
  std::string GetAsTimeString() const;
  // The epoch with three decimals: "2000.000", "-500.250".
  std::string GetAsEpochString() const;

  // Delta T at the instant, and the instant converted between TD and UT; days. Taken
  // from the attached Delta T model, or from the program's model (ProgramDeltaTModel)
  // when none is attached.
  Extended GetDeltaT() const;
  Extended GetTDToUT() const;
  Extended GetUTToTD() const;

  // Sets the instant from a local date and time (astronomical year -2999..3000), read
  // under the time shift and, when UseDST, the rules. Raises EDateError "Year out of
  // range (%d).", "Impossible month number (%d).", "Impossible day number (%d).",
  // "Impossible date (%d-%d-%d)." (1582 October 5..14), or "Julian date out of range"
  // when the local time lies beyond the allowed range. A refused call changes nothing.
  void SetCalendarDate(std::int32_t year, std::int32_t month, std::int32_t day,
                       std::int32_t hour, std::int32_t minute, std::int32_t second);

  // The current instant to the second; today's local date at 0:00; tomorrow at 0:00.
  void Now();
  void Today();
  void Tomorrow();

  // prefix + TimeShiftText of the shift (plus the DST shift with includeDST); "±0h"
  // for no shift when indicateZero: "UT+1h", "UT±0h".
  std::string TimeShiftAsString(const std::string& prefix, bool includeDST,
                                bool indicateZero) const;

  // A Delta T model of the owner's own (not owned; it must outlive this object), or
  // null for the program's model. Copied by Assign.
  const TDeltaTModel* GetDeltaTModel() const { return FDeltaTModel; }
  void SetDeltaTModel(const TDeltaTModel* model) { FDeltaTModel = model; }

  const TChangeEvent& GetOnChanged() const { return FOnChanged; }
  void SetOnChanged(TChangeEvent handler) { FOnChanged = std::move(handler); }

private:
  // Local date of FJD under the shift (and rules), then OnChanged.
  void Recalculate();
  bool IsMarkedAsDST() const;
  const TDeltaTModel& DeltaTModel() const;
  std::string Marked(const std::string& text) const;
  TCalendarDate LocalDate() const;

  Extended FJD = 2451544.5L;
  Extended FEpoch = 2000.0L;
  std::int32_t FDay = 1;
  std::int32_t FMonth = 1;
  std::int32_t FYear = 2000;
  std::int32_t FMinute = 0;
  std::int32_t FHour = 0;
  std::int32_t FTimeShift = 0;
  std::int32_t FSecond = 0;
  bool FShowSeconds = true;
  TDateTimeFmt FDateTimeFmt = dtfISO;
  std::string FDSTs;
  std::int32_t FDSTShift = 0;
  bool FMarkDST = true;
  std::string FDSTMarkPrefix;
  std::string FDSTMarkSuffix = " (DST)";
  TChangeEvent FOnChanged;
  bool FUseDST = false;
  const TDeltaTModel* FDeltaTModel = nullptr;
};

}  // namespace qv
