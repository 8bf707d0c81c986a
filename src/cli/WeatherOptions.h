#pragma once
// The observer's weather on the command line (--temperature, --pressure, --humidity),
// with the ranges the refraction dialog accepts, for the commands whose results depend
// on refraction.
#include <cstddef>
#include <string>

#include "cli/ArgParser.h"
#include "observer/ObserverData.h"

namespace qv::cli {

// Option names, for the commands' ArgParser lists.
inline constexpr const char* kWeatherOptions[] = {"temperature", "pressure", "humidity"};

// Help lines of the three options, the description starting at `column` (the column the
// other options of the command's help text use). The defaults are the observer
// record's.
std::string WeatherHelp(std::size_t column);

// True when any weather option is given.
bool HasWeatherOptions(const ArgParser& p);

// Sets the given options into `observer`; CliError for a value outside its range.
void ApplyWeatherOptions(const ArgParser& p, TObserverData& observer);

}  // namespace qv::cli
