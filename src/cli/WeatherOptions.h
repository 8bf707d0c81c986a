#pragma once
// The observer's weather on the command line (--temperature, --pressure, --humidity),
// with the ranges the refraction dialog accepts, for the commands whose results depend
// on refraction.
#include "cli/ArgParser.h"
#include "observer/ObserverData.h"

namespace qv::cli {

// Option names, for the commands' ArgParser lists.
inline constexpr const char* kWeatherOptions[] = {"temperature", "pressure", "humidity"};

// Help lines of the three options.
inline constexpr const char* kWeatherHelp =
    "  --temperature C     air temperature at the observer, -80..80 deg C (default 10)\n"
    "  --pressure MBAR     air pressure, 850..1200 mbar (default 1010)\n"
    "  --humidity PERCENT  relative humidity, 0 <= h < 100 % (default 50)\n";

// True when any weather option is given.
bool HasWeatherOptions(const ArgParser& p);

// Sets the given options into `observer`; CliError for a value outside its range.
void ApplyWeatherOptions(const ArgParser& p, TObserverData& observer);

}  // namespace qv::cli
