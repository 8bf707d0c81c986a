#pragma once
// The query shapes of the catalogue tables: each builder empties the query's text and
// adds its lines one by one (Julian days in the shortest general form, years and
// bodies as integers). User-typed Saros lists are bound as parameters.
#include <cstdint>

#include "tables/CatalogueQuery.h"
#include "tables/EclipseFilterInfo.h"

namespace qv {

// Table_04 (apsides and nodes) from jdStart on, ordered by JD (no upper bound).
void BuildApsidesQuery(TCatalogueQuery& query, double jdStart, std::uint8_t body);

// Table_05 (seasons) for the years of jdStart .. jdStop, each decimal year rounded
// to the nearest integer (halves to even): 1900.0 .. 1999.999 asks for 1900 .. 2000.
void BuildSeasonsQuery(TCatalogueQuery& query, double jdStart, double jdStop);

// Table_06 (lunar phases) for jdStart <= JD <= jdStop.
void BuildLunarPhasesQuery(TCatalogueQuery& query, double jdStart, double jdStop);

// Table_08 (solar, `solar` true) or Table_09 (lunar) canon with the filter clauses
// when the filter is on: the selected types, MAG / MAGUMBRA >= round(magnitude x
// 10^4) when the magnitude is above 0, and the Saros list.
void BuildCanonQuery(TCatalogueQuery& query, bool solar, const TEclipseFilterInfo& filter,
                     double jdStart, double jdStop);

// Table_10 (superior planets, by JDC) or Table_11 (inferior planets, by JDSup).
void BuildPhenomenaQuery(TCatalogueQuery& query, bool inferior, double jdStart, double jdStop,
                         std::uint8_t body);

// Table_12 (Besselian elements) or Table_14 (lunar eclipse polynomials), with the
// Saros list of the filter when it is on and not empty.
void BuildBesselianQuery(TCatalogueQuery& query, const TEclipseFilterInfo& filter,
                         double jdStart, double jdStop);
void BuildLunarEclipseQuery(TCatalogueQuery& query, const TEclipseFilterInfo& filter,
                            double jdStart, double jdStop);

// Table_13 (transit elements) of one body.
void BuildTransitQuery(TCatalogueQuery& query, double jdStart, double jdStop, std::uint8_t body);

}  // namespace qv
