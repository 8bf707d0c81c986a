#include "chart/RegressionText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "time/Calendars.h"

namespace qv {

namespace {

void StripZeros(std::string& digits) {
  if (digits.find('.') == std::string::npos) return;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
}

}  // namespace

std::string GeneralNumberText(long double v, int digits) {
  if (v == 0 || !std::isfinite(v)) return v == 0 ? "0" : (std::isnan(v) ? "NAN" : (v > 0 ? "INF" : "-INF"));
  char buffer[64];
  // The exponent after rounding to the significant digits decides the notation.
  std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, v);
  std::string text = buffer;
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  if (exponent >= digits || std::fabs(v) < 0.00001L) {
    std::string mantissa = text.substr(0, e);
    StripZeros(mantissa);
    return mantissa + "E" + std::to_string(exponent);
  }
  std::snprintf(buffer, sizeof buffer, "%.*Lf", digits - 1 - exponent, v);
  text = buffer;
  StripZeros(text);
  return text == "-0" ? "0" : text;
}

std::string EpochText(double jd) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0Lf", JDToEpoch(jd));
  std::string number = buffer;
  std::string sign;
  if (!number.empty() && number.front() == '-') {
    sign = "-";
    number.erase(0, 1);
  }
  if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
  return "J" + sign + number;
}

std::string RegressionFormulaText(const TRegressionInfo& info) {
  auto coefficient = [](double v) { return GeneralNumberText(v, 7); };
  auto sign = [](double v) { return v < 0 ? std::string("-") : std::string("+"); };
  if (info.Order <= 0) return "Y = " + coefficient(info.A0);
  const std::string timeLine =
      "\r\nT = (JD - " + EpochText(info.Epoch) + ") / " + GeneralNumberText(info.UnitOfTime, 5);
  const std::string linear =
      " * T " + sign(info.A0) + " " + coefficient(std::fabs(info.A0)) + timeLine;
  if (info.Order == 1) return "Y = " + coefficient(info.A1) + linear;
  return "Y = " + coefficient(info.A2) + " * T\xC2\xB2 " + sign(info.A1) + " " + coefficient(std::fabs(info.A1)) +
         linear;
}

}  // namespace qv
