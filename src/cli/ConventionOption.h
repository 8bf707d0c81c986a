#pragma once
// --convention almanac|program with the altitude-mode option of the rise and set
// commands (riseset --mode, table --rcs-mode).
#include <cstddef>
#include <string>

#include "cli/ArgParser.h"
#include "ephemeris/AltitudeMode.h"

namespace qv::cli {

// Help lines of --convention, indented to `column`.
std::string ConventionHelp(std::size_t column);

// The altitude mode the two options give: --convention almanac is amAlmanac (its
// horizon is fixed, so the mode option must not come with it); --convention program,
// the default, is the mode named by --`modeOption` (horizon, dip or critical; horizon
// without it).
TAltitudeMode RiseSetAltitudeMode(const ArgParser& p, const std::string& modeOption);

}  // namespace qv::cli
