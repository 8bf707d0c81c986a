#pragma once
// The columns both eclipse canons begin with: catalogue number, instant of greatest
// eclipse, the program's Delta T, lunation number and Saros series.
#include <string>

#include "time/Numeric.h"

namespace qv {

class TTableEngine;

// Data IDs of the leading canon columns; a canon's own columns follow them.
constexpr int kCanonCatNo = 0;
constexpr int kCanonInstant = 1;
constexpr int kCanonDeltaT = 2;
constexpr int kCanonLunation = 3;
constexpr int kCanonSaros = 4;

// Defines the leading columns in ID order: `prefix` + "No.", the instant (qtyJulianDay,
// `instantDescription` with `instantDecimals` decimals), `prefix` + "delta T" (3
// decimals), `prefix` + "Lunation" and `prefix` + "Saros".
void DefineCanonLeadColumns(TTableEngine& engine, const std::string& prefix,
                            const std::string& instantDescription, int instantDecimals);

// Adds the leading values of the engine query's current record: "CatNo", the instant
// "JD" (TD), the program's Delta T at that instant, "LunaNum" and "SarosNum". Returns
// the program's Delta T (days), which the canon longitudes are moved by.
Extended AddCanonLeadValues(TTableEngine& engine);

}  // namespace qv
