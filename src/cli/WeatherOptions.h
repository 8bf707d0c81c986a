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

// Sets the given options into `observer`; CliError naming the option and the typed text
// for a value that is no number or lies outside its range. Without --pressure and with
// `placeGiven` (the command line set the observer's place and height), the pressure is
// the standard atmosphere's for the observer's height (StandardPressureMbar).
void ApplyWeatherOptions(const ArgParser& p, TObserverData& observer, bool placeGiven);

}  // namespace qv::cli
