#include "cli/WeatherOptions.h"

#include <string>

#include "observer/ObserverRanges.h"

namespace qv::cli {

std::string WeatherHelp(std::size_t column) {
  const std::string indent(column, ' ');
  return "  --temperature C, --pressure MBAR, --humidity PERCENT\n" + indent +
         "the observer's weather for refraction: -80..80 deg C\n" + indent +
         "(default 20), 850..1200 mbar (1010), 0 <= h < 100 % (50)\n";
}

bool HasWeatherOptions(const ArgParser& p) {
  for (const char* name : kWeatherOptions)
    if (p.Has(name)) return true;
  return false;
}

void ApplyWeatherOptions(const ArgParser& p, TObserverData& observer) {
  if (auto text = p.Value("temperature")) {
    const double value = ArgParser::ParseNumber(*text, "--temperature");
    if (!IsObserverTemperature(value)) throw CliError("--temperature: -80..80 deg C");
    observer.SetTemperature(value);
  }
  if (auto text = p.Value("pressure")) {
    const double value = ArgParser::ParseNumber(*text, "--pressure");
    if (!IsObserverPressure(value)) throw CliError("--pressure: 850..1200 mbar");
    observer.SetPressure(value);
  }
  if (auto text = p.Value("humidity")) {
    const double value = ArgParser::ParseNumber(*text, "--humidity");
    if (!IsObserverHumidity(value)) throw CliError("--humidity: 0 <= h < 100 %");
    observer.SetHumidity(value);
  }
}

}  // namespace qv::cli
