#include "tables/BodySelection.h"

namespace qv {

std::vector<std::uint8_t> BodySelectionList(const TBodySet& allowed) {
  static constexpr std::uint8_t kOrder[] = {bcSun,     bcMercury, bcVenus,  bcEarth,
                                            bcMoon,    bcMars,    bcJupiter, bcSaturn,
                                            bcUranus,  bcNeptune, bcPluto};
  std::vector<std::uint8_t> list;
  for (std::uint8_t body : kOrder)
    if (allowed.Contains(body)) list.push_back(body);
  return list;
}

bool MainWindowBodySelectionAllowed(TTableType type) {
  return (type >= ttPeriapsisAndApoapsis && type <= ttConjunctionsAndOppositions) ||
         (type >= ttGT && type <= ttRCS);
}

}  // namespace qv
