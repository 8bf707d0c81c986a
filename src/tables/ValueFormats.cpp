#include "tables/ValueFormats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tables/DataItem.h"
#include "tables/DataSeries.h"
#include "ephemeris/BodyCodes.h"
#include "time/AngleText.h"
#include "time/Constellations.h"
#include "time/DegAngle.h"
#include "time/DatesAndTimes.h"
#include "time/NumberText.h"

namespace qv {

namespace {

// Variant of the angle texts for a column precision: 0..3 as given, else 1.
int AngleVariant(int p) { return p >= 0 && p <= 3 ? p : 1; }

// Drops the sign of a text that shows zero ("-0.00" -> "0.00").
std::string WithoutNegativeZero(std::string text) {
  if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
    text.erase(0, 1);
  return text;
}

}  // namespace

std::string FormatFloat(Extended v, int p) {
  p = std::max(p, 0);
  const Extended magnitude = std::fabs(v);
  const int integerDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  // Scientific notation only where fixed notation would run past the digits a
  // double holds: more than p + 7 integer digits, and never below 16 (so 1 AU in
  // kilometres still reads 149597870 with no decimals).
  if (std::isfinite(v) && integerDigits > std::max(p + 7, 15)) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*LE", p, v);
    return buffer;
  }
  if (!std::isfinite(v)) return GeneralFloatText(v);
  return WithoutNegativeZero(FormatFixed(v, p));
}

std::string FormatColumnValue(Extended v, TFormat format, int p) {
  // Angles and time spans split into whole units through integers: a value that is not
  // finite or lies far outside any angle or span has no such text (and must never
  // reach the conversion, which it would turn into -2147483648).
  if (format != fmFloat && format != fmPercent && !(std::fabs(v) < 1e9)) return {};
  switch (format) {
    case fmFloat: return FormatFloat(v, p);
    case fmPercent: return FormatFloat(v * 100, p) + "%";
    case fmDegAngle: return FormatDegrees(DegreesToDegAngle(v), AngleVariant(p));
    case fmHourAngle: return FormatHours(RadToHourAngle(DegToRad(v)), AngleVariant(p));
    case fmDHMS: return p != 0 ? TimeSpanText(v) : TimeSpanTextHM(v);
    case fmCns: {
      const Extended k = std::nearbyint(v);
      if (k >= 1 && k <= ConstellationCount) return ConstellationAbbreviations[static_cast<size_t>(k)];
      return {};
    }
  }
  return {};
}

std::string FormatInstant(TDate& date, double jd, int P) {
  Extended x = jd;
  switch (P) {
    case 0: break;
    case 1: x = RoundToHour(x); break;
    case 2: case 4: x = RoundToMinute(x); break;
    case 3: case 5: x = RoundToSecond(x); break;
    default: return {};
  }
  date.SetJD(x);
  switch (P) {
    case 0: return date.GetAsDateString();
    case 1: {
      char hour[8];
      std::snprintf(hour, sizeof hour, "%02dh", static_cast<int>(date.GetHour()));
      return date.GetAsDateString() + " " + hour;
    }
    case 2:
    case 3:
      date.SetShowSeconds(P == 3);
      return date.GetAsString();
    default:
      date.SetShowSeconds(P == 5);
      return date.GetAsTimeString();
  }
}

std::string FormatJDNumber(double jd, int P) {
  static constexpr int kDecimals[6] = {0, 1, 3, 5, 3, 5};
  if (P < 0 || P > 5) return {};
  // At most 12 significant digits: a modern JD has 7 integer digits, so 5 decimals fit.
  const Extended magnitude = std::fabs(static_cast<Extended>(jd));
  const int integerDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  const int decimals = std::clamp(std::min(kDecimals[P], 12 - integerDigits), 0, kDecimals[P]);
  return WithoutNegativeZero(FormatFixed(jd, decimals));
}

std::string FormatTimeSpan(double days, int P, TTimeSpanFmt format) {
  if (format == tsfDays) {
    static constexpr int kDecimals[4] = {0, 1, 3, 5};
    if (P < 0 || P > 3) return {};
    return WithoutNegativeZero(FormatFixed(days, kDecimals[P]));
  }
  switch (P) {
    case 0: return WithoutNegativeZero(FormatFixed(std::nearbyint(static_cast<Extended>(days)), 0)) + "d";
    case 1: {
      // Days and hours by SplitDayFraction: hours are truncated, not rounded up.
      const TDayFraction split = SplitDayFraction(std::fabs(static_cast<Extended>(days)));
      char buffer[48];
      std::snprintf(buffer, sizeof buffer, "%s%dd %02dh", days < 0 ? "-" : "", split.Days, split.Hour);
      return buffer;
    }
    case 2: return TimeSpanTextHM(days);
    default: return TimeSpanText(days);
  }
}

void ApplyDisplayRules(TDataSeries& series, int P, const TDisplayFormats& formats) {
  // Decimals of decimal degrees for P = 0..3; a larger P keeps fmFloat's default.
  auto decimalDegrees = [&series, P] {
    static constexpr int kDecimals[4] = {2, 4, 5, 6};
    series.SetFormat(fmFloat);
    if (P >= 0 && P <= 3) series.SetPrecision(kDecimals[P]);
  };
  switch (series.GetQuantity()) {
    case qtyLon:
    case qtyLat:
    case qtyDec:
    case qtyAz:
    case qtyAlt:
    case qtyElong:
    case qtyGeneralPrec:
      if (formats.AngleFmt == afSexagesimal) {
        series.SetFormat(fmDegAngle);
        series.SetPrecision(P);
      } else {
        decimalDegrees();
      }
      break;
    case qtyRA:
      if (formats.AngleFmt == afSexagesimal) {
        series.SetFormat(formats.RAFmt == rafHours ? fmHourAngle : fmDegAngle);
        series.SetPrecision(P);
      } else {
        decimalDegrees();
      }
      break;
    case qtyTimeSpan:
      series.SetFormat(formats.TimeSpanFmt == tsfDays ? fmFloat : fmDHMS);
      series.SetPrecision(P);
      break;
    case qtyR:
      if (series.GetBody() == bcMoon) {
        switch (formats.MoonDistFmt) {
          case mdfAU:
            series.SetUnitOfMeasurement(unAU);
            series.SetPrecision(7);
            break;
          case mdfKM:
            series.SetUnitOfMeasurement(unKm);
            series.SetPrecision(0);
            break;
          case mdfRadii:
            // 149597870 km per AU over 6378.16 km per Earth radius.
            series.SetUnitOfMeasurement(unRadii);
            series.SetConversionFactor(23454.706372997854L);
            series.SetPrecision(4);
            break;
        }
      } else {
        series.SetUnitOfMeasurement(unAU);
        series.SetPrecision(P);
      }
      break;
    default:
      series.SetPrecision(P);
      break;
  }
}

}  // namespace qv
