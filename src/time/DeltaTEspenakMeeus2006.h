#pragma once
// Delta T of the NASA eclipse canons (Espenak & Meeus, "Five Millennium Canon of Solar
// Eclipses: -1999 to +3000", NASA/TP-2006-214141, and its lunar companion).
#include "time/Numeric.h"

namespace qv {

// Delta T in seconds at a decimal astronomical year y: the piecewise polynomials of
// Espenak & Meeus (2006) (Morrison & Stephenson 2004 before 1600, the telescopic record
// 1600-2005, extrapolations after), plus the canons' correction
// c = -0.000012932 (y - 1955)^2 s, which adapts them to the lunar secular acceleration
// (-25.858"/cy^2) of the ELP-2000/82 Moon the canons were computed with.
// Valid -1999..3000 (the parabola -20 + 32 u^2 continues outside).
// Against the rounded DT column of the NASA solar and lunar canons 1801..2200 (1873
// eclipses, y = exact decimal year of the eclipse): median 0.24 s, 95% 0.47 s, max 0.50 s.
Extended DeltaTEspenakMeeus2006(Extended y);

}  // namespace qv
