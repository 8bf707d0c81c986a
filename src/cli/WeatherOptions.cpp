/*
 * Reads the three weather options, checks each against the observer's allowed range and sets it on
 * the observer. Also provides their help text.
 */
#include "cli/WeatherOptions.h"

#include <string>

#include "observer/ObserverRanges.h"

namespace qv::cli {

std::string WeatherHelp(std::size_t column) {
  const std::string indent(column, ' ');
  // Each continuation line begins with `indent`, so the descriptions line up at the command's help
  // column.
  return "  --temperature C, --pressure MBAR, --humidity PERCENT\n" + indent +
         "the observer's weather for refraction: -80..80 deg C\n" + indent +
         "(default 20), 300..1200 mbar (default: the standard atmosphere's\n" + indent +
         "pressure for the observer's height, 1010 at sea level, 712 at\n" + indent +
         "2850 m), 0 <= h < 100 % (50)\n";
}

bool HasWeatherOptions(const ArgParser& p) {
  for (const char* name : kWeatherOptions)
    if (p.Has(name)) return true;
  return false;
}

void ApplyWeatherOptions(const ArgParser& p, TObserverData& observer, bool placeGiven) {
  if (auto text = p.Value("temperature")) {
    // ParseNumber runs before the range check, so a non-number gets the parser's error and only a
    // number out of range gets the range message.
    const double value = ArgParser::ParseNumber(*text, "--temperature");
    if (!IsObserverTemperature(value)) throw CliError("--temperature: -80..80 deg C, not '" + *text + "'");
    observer.SetTemperature(value);
  }
  if (auto text = p.Value("pressure")) {
    const double value = ArgParser::ParseNumber(*text, "--pressure");
    if (!IsObserverPressure(value)) throw CliError("--pressure: 300..1200 mbar, not '" + *text + "'");
    observer.SetPressure(value);
  } else if (placeGiven) {
    observer.SetPressure(StandardPressureMbar(static_cast<double>(observer.GetGeoElevation())));
  }
  if (auto text = p.Value("humidity")) {
    const double value = ArgParser::ParseNumber(*text, "--humidity");
    if (!IsObserverHumidity(value)) throw CliError("--humidity: 0 <= h < 100 %, not '" + *text + "'");
    observer.SetHumidity(value);
  }
}

}  // namespace qv::cli
