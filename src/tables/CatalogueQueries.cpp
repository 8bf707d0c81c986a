#include "tables/CatalogueQueries.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "time/Calendars.h"

namespace qv {

namespace {

std::string JD(double jd) { return SqlFloatText(jd); }

std::string Int(std::int64_t v) { return SqlIntegerText(v); }

// The range lines "(<column> >= start) AND", "(<column> <= stop)" + closing.
void AddRange(TCatalogueQuery& q, const char* column, double jdStart, double jdStop,
              const char* closing) {
  q.AddLine(std::string("(") + column + " >= " + JD(jdStart) + ") AND");
  q.AddLine(std::string("(") + column + " <= " + JD(jdStop) + ")" + closing);
}

}  // namespace

void BuildApsidesQuery(TCatalogueQuery& q, double jdStart, std::uint8_t body) {
  q.ClearSQL();
  q.AddLine("SELECT * FROM Table_04 WHERE (");
  q.AddLine("(JD >= " + JD(jdStart) + ") AND");
  q.AddLine("(BODY = " + Int(body) + "))");
  q.AddLine("ORDER BY JD");
}

void BuildSeasonsQuery(TCatalogueQuery& q, double jdStart, double jdStop) {
  const auto first = static_cast<std::int64_t>(std::nearbyint(JDToEpoch(jdStart)));
  const auto last = static_cast<std::int64_t>(std::nearbyint(JDToEpoch(jdStop)));
  q.ClearSQL();
  q.AddLine("SELECT * FROM Table_05 WHERE (");
  q.AddLine("(YEAR >= " + Int(first) + ") AND");
  q.AddLine("(YEAR <= " + Int(last) + "))");
  q.AddLine("ORDER BY YEAR");
}

void BuildLunarPhasesQuery(TCatalogueQuery& q, double jdStart, double jdStop) {
  q.ClearSQL();
  q.AddLine("SELECT * FROM Table_06 WHERE (");
  AddRange(q, "JD", jdStart, jdStop, ")");
  q.AddLine("ORDER BY JD");
}

void BuildCanonQuery(TCatalogueQuery& q, bool solar, const TEclipseFilterInfo& filter,
                     double jdStart, double jdStop) {
  q.ClearSQL();
  q.AddLine(solar ? "SELECT * FROM Table_08 WHERE (" : "SELECT * FROM Table_09 WHERE (");
  if (filter.IsFiltered) {
    static const char* const kSolarTypes[4] = {"(ECLTYPE LIKE 'P%') OR", "(ECLTYPE LIKE 'T%') OR",
                                               "(ECLTYPE LIKE 'A%') OR", "(ECLTYPE LIKE 'H%') OR"};
    static const char* const kLunarTypes[3] = {"(ECLTYPE LIKE 'N%') OR", "(ECLTYPE LIKE 'P%') OR",
                                               "(ECLTYPE LIKE 'T%') OR"};
    q.AddLine("(");
    const int count = solar ? 4 : 3;
    for (int i = 0; i < count; ++i)
      if (filter.EclipseTypes[static_cast<size_t>(i)]) q.AddLine(solar ? kSolarTypes[i] : kLunarTypes[i]);
    // No code begins with X: with no type selected no eclipse is found.
    q.AddLine("(ECLTYPE LIKE 'X%')) AND");
    if (filter.Magnitude > 0) {
      // No eclipse comes near a magnitude of 10; a larger limit must still find none
      // rather than overflow the stored units.
      const double magnitude = std::min(filter.Magnitude, 10.0);
      q.AddLine(std::string(solar ? "(MAG >= " : "(MAGUMBRA >= ") +
                Int(static_cast<std::int64_t>(std::nearbyint(magnitude * 10000))) + ") AND");
    }
    if (!filter.Saros.empty()) q.AddIntegerListLine("(SAROSNUM IN (", filter.Saros, ")) AND");
  }
  AddRange(q, "JD", jdStart, jdStop, ")");
  q.AddLine("ORDER BY JD");
}

void BuildPhenomenaQuery(TCatalogueQuery& q, bool inferior, double jdStart, double jdStop,
                         std::uint8_t body) {
  const char* column = inferior ? "JDSup" : "JDC";
  q.ClearSQL();
  q.AddLine(inferior ? "SELECT * FROM Table_11 WHERE (" : "SELECT * FROM Table_10 WHERE (");
  AddRange(q, column, jdStart, jdStop, " AND");
  q.AddLine("(BODY = " + Int(body) + "))");
  q.AddLine(std::string("ORDER BY ") + column);
}

void BuildBesselianQuery(TCatalogueQuery& q, const TEclipseFilterInfo& filter, double jdStart,
                         double jdStop) {
  q.ClearSQL();
  q.AddLine("SELECT * FROM Table_12 WHERE (");
  if (filter.IsFiltered && !filter.Saros.empty())
    q.AddIntegerListLine("(SAROS IN (", filter.Saros, ")) AND");
  AddRange(q, "JDE", jdStart, jdStop, ")");
  q.AddLine("ORDER BY JDE");
}

void BuildLunarEclipseQuery(TCatalogueQuery& q, const TEclipseFilterInfo& filter, double jdStart,
                            double jdStop) {
  q.ClearSQL();
  q.AddLine("SELECT * FROM Table_14 WHERE (");
  if (filter.IsFiltered && !filter.Saros.empty())
    q.AddIntegerListLine("(SAROSNUM IN (", filter.Saros, ")) AND");
  AddRange(q, "JD0", jdStart, jdStop, ")");
  q.AddLine("ORDER BY JD0");
}

void BuildTransitQuery(TCatalogueQuery& q, double jdStart, double jdStop, std::uint8_t body) {
  q.ClearSQL();
  q.AddLine("SELECT * FROM Table_13 WHERE (");
  AddRange(q, "JD0", jdStart, jdStop, " AND");
  q.AddLine("(BODY = " + Int(body) + "))");
  q.AddLine("ORDER BY JD0");
}

}  // namespace qv
