#pragma once
// The canon of lunar eclipses in the form of Espenak & Meeus, Five Millennium Canon of
// Lunar Eclipses: -1999 to +3000 (NASA/TP-2009-214172): that canon's catalogue numbers
// (from 1 in date order from the year -1999; CanonNumbering.h), Saros series, type codes with the series suffixes
// ("Nb" / "Ne": a penumbral eclipse with no eclipse one saros before / after it) and the
// QSE code (the solar eclipses a fortnight before and after). Rows of catalogue tables
// Table_09 (canon) and Table_14 (with the Moon's polynomials).
//
// The work splits into independent searches over pieces of lunations (one engine
// context each, in parallel) and a short sequential numbering over their results:
//   plan = PlanLunarEclipseCanon(years); pieces of SearchLunarEclipseEntries over
//   plan.FSearchFrom .. plan.FSearchTo; LunarEclipseLunations over plan.FCountFrom ..
//   plan.FSearchFrom for the catalogue numbers; NumberLunarEclipseCanon; records.
// LunarEclipseCanon does all of it on one context.
#include <functional>
#include <string>
#include <vector>

#include "catalogue/CatalogueRecord.h"
#include "catalogue/LunarEclipseSearch.h"
#include "ephemeris/EphemerisContext.h"

namespace qv {

// The first and last years of the canon (astronomical years).
inline constexpr int kLunarCanonFirstYear = -1999;
inline constexpr int kLunarCanonLastYear = 3000;

struct TLunarEclipseCanonEntry {
  TLunarEclipseEvent FEvent;
  int FCatNo = 0;
  int FSaros = 0;
  std::string FType;  // FEvent.FType with the series suffix
  std::string FQSE;   // two characters: solar eclipse before / after ('p', 'a', 't', 'h', '-')
};

// The kind of the solar eclipse at the new moon of a lunation: 'P', 'A', 'T', 'H', or
// 0 when there is none.
using TSolarEclipseKind = std::function<char(TEphemerisContext& ctx, long lunation)>;

// The solar eclipse kinds from the engine (SolarEclipseSearch), for use without a
// solar canon at hand.
char ComputedSolarEclipseKind(TEphemerisContext& ctx, long lunation);

// The lunations to search for the canon of the years yearFrom..yearTo (inside -1999..3000).
struct TLunarEclipseCanonPlan {
  Real FJDFrom = 0, FJDTo = 0;  // the canon's instants lie in [FJDFrom, FJDTo), TD
  long FSearchFrom = 0;             // lunations searched in full: the range with one saros
  long FSearchTo = 0;               // before and after it (for the series suffixes)
  long FCountFrom = 0;              // lunations whose eclipses precede the range and
                                    // count for the catalogue numbers: FCountFrom .. FSearchFrom,
                                    // from the canon's number mark before the range
};
// Throws std::invalid_argument for years outside -1999..3000 or reversed.
TLunarEclipseCanonPlan PlanLunarEclipseCanon(int yearFrom, int yearTo);

// The QSE code of the lunar eclipse at the full moon of `lunation`: the kinds of the
// solar eclipses at the new moons before and after it, from solarKind.
std::string LunarEclipseQSE(TEphemerisContext& ctx, long lunation,
                            const TSolarEclipseKind& solarKind);

// The eclipses of lunations lunationFrom .. lunationTo - 1 with their QSE codes from
// solarKind (not numbered yet). An empty solarKind leaves the QSE codes empty, for the
// caller to fill in later (LunarEclipseQSE) for the eclipses it keeps.
std::vector<TLunarEclipseCanonEntry> SearchLunarEclipseEntries(TEphemerisContext& ctx,
                                                               long lunationFrom, long lunationTo,
                                                               const TSolarEclipseKind& solarKind);

// The lunations lunationFrom .. lunationTo - 1 that have an eclipse whose instant is at
// or after jdFrom (TD), and their count.
std::vector<long> LunarEclipseLunations(TEphemerisContext& ctx, long lunationFrom,
                                        long lunationTo, Real jdFrom);
long CountLunarEclipses(TEphemerisContext& ctx, long lunationFrom, long lunationTo,
                        Real jdFrom);

// Keeps the entries of [plan.FJDFrom, plan.FJDTo) and numbers them: catalogue numbers
// of the canon (CanonNumbering.h; 0 for an eclipse it does not list), Saros series,
// "b"/"e" suffixes from the neighbours one saros away. `before` holds the lunations of
// the canon's eclipses of plan.FCountFrom .. plan.FSearchFrom (LunarEclipseLunations
// from the canon's first year on), `searched` every eclipse of plan.FSearchFrom ..
// plan.FSearchTo, both in lunation order. A neighbour counts as a member of the series when the Moon reaches
// Chauvenet's penumbra there (ChauvenetPenumbraReached), as in the Saros listings of the
// NASA canons: a near miss of Danjon's penumbra keeps its series open. ctx serves those
// few neighbours that are no eclipse.
std::vector<TLunarEclipseCanonEntry> NumberLunarEclipseCanon(
    TEphemerisContext& ctx, const std::vector<TLunarEclipseCanonEntry>& searched,
    const TLunarEclipseCanonPlan& plan, const std::vector<long>& before);

// The whole canon of yearFrom..yearTo on one context.
std::vector<TLunarEclipseCanonEntry> LunarEclipseCanon(TEphemerisContext& ctx, int yearFrom,
                                                       int yearTo,
                                                       const TSolarEclipseKind& solarKind);

// Rows of Table_09: instant (TD), Delta T (s), numbers, type, gamma and magnitudes
// (x 10^4), durations in minutes to 0.1 (partial and total as text, "-" when the phase
// does not occur), the Moon's zenith point (latitude whole degrees, longitude degrees
// west) and QSE.
std::vector<TCatalogueRecord> LunarEclipseCanonRecords(
    const std::vector<TLunarEclipseCanonEntry>& canon);

// Rows of Table_14: numbers, instant (TD), gamma and magnitudes (x 10^4), durations in
// hours (0 when the phase does not occur), type, QSE and the Moon's quadratics.
std::vector<TCatalogueRecord> LunarEclipsePolynomialRecords(
    const std::vector<TLunarEclipseCanonEntry>& canon);

}  // namespace qv
