#pragma once
// The lunar eclipse canon as jobs of the catalogue builder (CatalogueJobs): searches over
// pieces of lunations and the count of earlier eclipses run in parallel; a last job
// numbers the canon when they are done and gives the rows of Table_09, another the rows
// of Table_14. The jobs must run in the order given (RunCatalogueJobs starts them in
// order): the last ones wait for the searches, which have all started by then.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/CatalogueRecord.h"
#include "catalogue/LunarEclipseCanon.h"
#include "catalogue/SolarEclipseKinds.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {

struct TLunarEclipseCanonJob {
  std::string FTable;  // the table the job's rows go to
  double FCost = 1;    // relative cost for the progress bar (about 1 per 100 lunations)
  std::function<std::vector<TCatalogueRecord>(TEphemerisContext&)> FRun;
};

// Jobs for the canon of the years yearFrom..yearTo clipped to -1999..3000 (none when
// they do not meet), giving rows of Table_09 when withCanon and of Table_14 when
// withPolynomials. QSE codes come from solarKind (default: computed by the engine), or,
// when solarKinds is given, from the solar canon jobs of the same build that publish
// into it: the numbering job then also waits for them, so those jobs must come first in
// the job list (and must publish or fail, never just end).
std::vector<TLunarEclipseCanonJob> LunarEclipseCanonJobs(
    int yearFrom, int yearTo, bool withCanon, bool withPolynomials,
    TSolarEclipseKind solarKind = ComputedSolarEclipseKind,
    std::shared_ptr<TSolarEclipseKinds> solarKinds = nullptr);

}  // namespace qv
