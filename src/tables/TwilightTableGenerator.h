#pragma once
// Generator of the twilight table, "Twilight and dark sky, night by night": for every
// night of a range of whole months, at the observer's place, sunset and sunrise, the
// civil, nautical and astronomical dusk and dawn, the Sun's lowest point, the length of
// the day and of the astronomical night, moonrise and moonset with the Moon's
// illuminated fraction at midnight, and the dark time without the Moon (the Sun 18 deg
// or more below the horizon and the Moon below it) with its first and last instants.
//
// A row is the night that begins on the evening of its date: from the observer's mean
// local noon to the next. An event that does not occur in a night is shown as such
// (the Sun stays above or below its altitude, no moonrise), never as a time; a night
// with two dark windows shows both, one a line.
#include <memory>

#include "ephemeris/TwilightCalculator.h"
#include "tables/TableGenerator.h"

namespace qv {

// The grid columns of the table.
enum TTwilightColumn {
  twcDate,
  twcSunset,
  twcCivilDusk,
  twcNauticalDusk,
  twcAstronomicalDusk,
  twcSunLowest,
  twcAstronomicalDawn,
  twcNauticalDawn,
  twcCivilDawn,
  twcSunrise,
  twcDayLength,
  twcNightLength,
  twcMoonrise,
  twcMoonset,
  twcMoonIlluminated,
  twcDarkLength,
  twcDarkBegins,
  twcDarkEnds,
  twcColumnCount,
};

class TTwilightTableGenerator : public TTableGenerator {
 public:
  TTwilightTableGenerator();
  ~TTwilightTableGenerator() override;

  // Applies the settings the table forces (the Sun, equinox of date, UT with the
  // table's time shift) and writes the header.
  void WriteHeader(TTableEngine& engine) override;

  // The table from RCSRange, Location (place, height and weather), RCSMode (the
  // horizon of sunrise, sunset, moonrise and moonset, as the rise/set table takes it),
  // the time shift and the display formats.
  void Generate(TTableEngine& engine) override;

 private:
  void ApplyForcedSettings(TTableEngine& engine);
  void PrepareCalculator(TTableEngine& engine);

  std::unique_ptr<TTwilightCalculator> FCalculator;
  TEphemerisContext* FContext = nullptr;
};

}  // namespace qv
