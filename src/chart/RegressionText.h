#pragma once
// Texts of the regression curve: the formula box in the chart's corner and the epoch
// names of the regression dialog.
#include <string>

#include "tables/ChartSettings.h"

namespace qv {

// A number in general format with `digits` significant digits, as the formula box
// writes it: fixed notation without trailing zeros while the integer part has at most
// `digits` digits and |v| >= 0.00001, else scientific as "1.5E20" or "-2.5E-7".
std::string GeneralNumberText(long double v, int digits);

// "J" followed by the decimal year of `jd` without decimals, padded with leading "0"
// to at least four digits (after a minus sign): 2451544.5 gives "J2000".
std::string EpochText(double jd);

// The formula box, lines separated by "\r\n":
//   order 0: "Y = " A0
//   order 1: "Y = " A1 " * T " s0 " " |A0|, then "T = (JD - " epoch ") / " unit
//   order 2: "Y = " A2 " * T² " s1 " " |A1| " * T " s0 " " |A0|, then the T line
// with coefficients to 7 significant digits, the unit of time to 5, and s0, s1 "+" or
// "-" by the sign of A0, A1 (zero counts as "+").
std::string RegressionFormulaText(const TRegressionInfo& info);

}  // namespace qv
