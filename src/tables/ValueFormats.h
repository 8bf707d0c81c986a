#pragma once
// Value formats: how a value of a data-table column becomes the text of a grid cell,
// and how a column's display format follows from its quantity and the display
// settings when it is defined. Stored values never change with the format.
#include <string>

#include "tables/EphemerisTypes.h"
#include "tables/Quantities.h"

namespace qv {

class TDataSeries;
class TDate;

// The five display settings of a table.
struct TDisplayFormats {
  TTimeFmt TimeFmt = tfBoth;
  TAngleFmt AngleFmt = afSexagesimal;
  TRAFmt RAFmt = rafHours;
  TTimeSpanFmt TimeSpanFmt = tsfDHMS;
  TSatelliteDistFmt MoonDistFmt = mdfKM;
};

// Text of a shown value v (stored value x conversion factor) in a column format:
//   fmFloat     fixed with p decimals; scientific when the integer part has more
//               than max(p + 7, 15) digits;
//   fmPercent   v x 100, p decimals, "%";
//   fmDegAngle  v degrees as degrees, minutes, seconds (p = 0..3 second digits of
//               FormatDegrees, other p as 1);
//   fmHourAngle v degrees as hours, minutes, seconds (FormatHours, p as above);
//   fmDHMS      v days as signed days, hours, minutes and seconds (p != 0) or days,
//               hours and minutes (p = 0);
//   fmCns       abbreviation of constellation round(v) for 1..88, else empty.
std::string FormatColumnValue(Extended v, TFormat format, int p);

// Fixed notation with p decimals ("." separator), scientific when the integer part
// has more than max(p + 7, 15) digits (fmFloat).
std::string FormatFloat(Extended v, int p);

// An instant as text through the working date `date` (which applies the time shift
// and the daylight-saving rules and marks daylight-saving times): jd rounded to the
// hour (P = 1), minute (P = 2, 4) or second (P = 3, 5); P = 0 the date, 1 the date and
// "09h", 2 date and time, 3 with seconds, 4 the time, 5 the time with seconds. Empty
// for other P. Leaves `date` at the rounded instant.
std::string FormatInstant(TDate& date, double jd, int P);

// A Julian day as a number: 0, 1, 3 or 5 decimals for P = 0, 1, 2 and 4, 3 and 5;
// at most 12 significant digits; empty for P outside 0..5.
std::string FormatJDNumber(double jd, int P);

// A time span in days: tsfDays fixed with 0, 1, 3 or 5 decimals for P = 0..3 (else
// empty); tsfDHMS P = 0 whole days (halves to even) + "d", P = 1 days and hours
// ("1d 18h", hours not rounded up), P = 2 days, hours, minutes, P = 3 with seconds.
std::string FormatTimeSpan(double days, int P, TTimeSpanFmt format);

// Display rules applied by DefineColumn after the series got its body, quantity,
// description and precision P: angle columns follow AngleFmt (and RAFmt for
// right ascension), time spans TimeSpanFmt, the Moon's distance MoonDistFmt.
void ApplyDisplayRules(TDataSeries& series, int P, const TDisplayFormats& formats);

}  // namespace qv
