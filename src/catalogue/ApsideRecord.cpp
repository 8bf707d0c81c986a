#include "catalogue/ApsideRecord.h"

#include <string>

#include "catalogue/StoredUnits.h"

namespace qv {

TCatalogueRecord ApsideRecord(std::uint8_t body, const std::vector<TApsideEvent>& events,
                              std::size_t index, const TSpherical& ofDate,
                              const TSpherical& j2000, double storedDistance) {
  const TApsideEvent& e = events[index];
  TCatalogueRecord r("Table_04");
  r.Set("BODY", std::int64_t{body});
  r.Set("Type", std::string(1, e.FType));
  r.Set("JD", static_cast<double>(e.FJD));
  r.Set("l", StoredLongitude(ofDate.Lon));
  r.Set("b", StoredAngle(ofDate.Lat));
  r.Set("l_J2000", StoredLongitude(j2000.Lon));
  r.Set("b_J2000", StoredAngle(j2000.Lat));
  r.Set("r", storedDistance);
  if (e.FType == 'P' || e.FType == 'N') {
    for (std::size_t j = index + 1; j < events.size(); ++j)
      if (events[j].FType == e.FType) {
        r.Set("dJD", static_cast<double>(events[j].FJD - e.FJD));
        break;
      }
  }
  return r;
}

}  // namespace qv
