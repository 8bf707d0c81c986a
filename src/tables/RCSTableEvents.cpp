#include "tables/RCSTableEvents.h"

#include <string>

#include "tables/RCSTableRange.h"

namespace qv {

namespace {

void AppendEvent(TCatalogueQuery& query, double jd, std::uint8_t body, TRCSEventKind kind,
                 const TDate& first) {
  query.Append({{"JD", jd},
                {"Body", static_cast<std::int64_t>(body)},
                {"Event", static_cast<std::int64_t>(kind)},
                {"Year", static_cast<std::int64_t>(first.GetYear())},
                {"Month", static_cast<std::int64_t>(first.GetMonth())}});
}

void AppendOccurrences(TCatalogueQuery& query, std::uint8_t body, TRCSEventKind kind,
                       int count, const TDate& first, Extended delta) {
  if (count <= 0) return;
  const Extended jd = first.GetJD();
  AppendEvent(query, static_cast<double>(jd), body, kind, first);
  if (count == 2) AppendEvent(query, static_cast<double>(jd + delta), body, kind, first);
}

}  // namespace

void CollectRCSEvents(TCatalogueQuery& query, TRCSCalculator& calculator, Extended j0,
                      int runs, const std::function<void()>& dayDone) {
  query.ClearSQL();
  query.AddLine("DELETE FROM Table_15");
  query.ExecSQL();
  query.ClearSQL();
  query.AddLine("SELECT * FROM Table_15 ORDER BY JD");
  query.Open();
  const std::uint8_t body = calculator.GetBody();
  for (int k = 0; k < runs; ++k) {
    calculator.SetJDStart(j0 + k);
    calculator.Calculate();
    AppendOccurrences(query, body, rekRise, calculator.GetRCount(), calculator.GetJDR(),
                      calculator.GetDeltaR());
    AppendOccurrences(query, body, rekCulmination, calculator.GetCCount(), calculator.GetJDC(),
                      calculator.GetDeltaC());
    AppendOccurrences(query, body, rekSet, calculator.GetSCount(), calculator.GetJDS(),
                      calculator.GetDeltaS());
    if (dayDone) dayDone();
  }
  query.Close();
}

void WriteRCSDeltas(TCatalogueQuery& query, std::uint8_t body) {
  query.ClearSQL();
  query.AddLine("SELECT * FROM Table_15 WHERE BODY = " + SqlIntegerText(body) + " ORDER BY JD");
  query.Open();
  double latestRise = -1;
  for (; !query.Eof(); query.Next()) {
    const int kind = query.FieldAsInteger("Event");
    const double jd = query.FieldAsFloat("JD");
    if (kind == rekRise) {
      latestRise = jd;
    } else if (kind == rekSet && latestRise > 0) {
      query.SetField("Delta", jd - latestRise);
    }
  }
  query.Close();
}

}  // namespace qv
